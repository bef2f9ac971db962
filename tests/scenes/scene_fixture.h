#pragma once
// The game's real build list on an engine with the game's services, reading its data from a folder of
// the test's choosing (the repository's data/ unless told otherwise).

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "platform/input/input.h"
#include "platform/services/analytics.h"
#include "platform/store/store.h"
#include "platform/vehicle/controls.h"
#include "scenes/build_list.h"
#include "support/test_engine.h"

namespace scenes_testing {

inline std::filesystem::path repository_data() { return std::filesystem::path(BUS_SOURCE_DIR) / "data"; }

inline constexpr float kFrame = 1.0f / 60.0f;  // the step the tests run frames at

inline bool shown(const core::Ref<core::GameObject>& o) { return o && o->active_in_hierarchy(); }

struct SceneFixture {
    testing_support::TestEngine t;
    store::MemoryStore store;
    services::Analytics analytics{t.log};
    vehicle::ControlSettings controls;
    audio::ClipLibrary clips{t.log};
    input::Input input{t.log};  // the keys and touches a player gives, as the window feeds them

    explicit SceneFixture(std::filesystem::path data = repository_data())
        : t(core::EngineConfig{std::move(data), 0}) {
        core::Engine& e = t.engine;
        e.provide<store::Store>(store);
        e.provide<services::Analytics>(analytics);
        e.provide<vehicle::ControlSettings>(controls);
        clips.add_standard_clips();
        e.provide<audio::ClipLibrary>(clips);
        e.provide<input::Input>(input);
        app::register_types(e.registry());
        app::add_frame_modules(e);
        e.registry().reset_statics();
        e.set_build_list(scenes::build_list());
    }

    // The engine is made first and goes last, so its scene goes here, while the services that components
    // still reach on their way out (the shown driving controls let go of the control settings) live.
    ~SceneFixture() { t.load([](core::Scene&) {}); }

    core::Engine& engine() { return t.engine; }
    // Loads a scene of the build list and runs its first frame.
    void load(int index) {
        t.engine.load_scene(index);
        frames(1);
    }
    // Frames as the window runs them: what the input got since the last frame is this frame's, then the
    // input's next frame begins.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            t.frames(1);
            input.begin_frame();
        }
    }
    core::GameObject& at(std::string_view path) {
        core::GameObject* o = t.engine.find_path(path);
        if (!o) throw std::runtime_error("no object at " + std::string(path));
        return *o;
    }
    template <class T>
    T& component(std::string_view path) {
        T* c = at(path).get_component<T>();
        if (!c) throw std::runtime_error("no such component at " + std::string(path));
        return *c;
    }
    std::size_t errors() const {
        std::size_t n = 0;
        for (const auto& r : t.sink->records()) n += r.level == services::LogLevel::Error;
        return n;
    }
};

// A data folder of its own, removed with the object.
struct TempData {
    std::filesystem::path dir;
    TempData() {
        static int serial = 0;
        dir = std::filesystem::temp_directory_path() /
              ("busgame-scenes-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        // A folder of this name is left by a killed run whose process id this one has been given again.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const char* name : {"levels.json", "snow_levels.json", "buses.json", "links.json", "menu.json", "parking.json",
                                 "races.json", "traffic_city.json", "traffic_snow.json"})
            std::filesystem::copy_file(repository_data() / name, dir / name);
    }
    ~TempData() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
};

}  // namespace scenes_testing
