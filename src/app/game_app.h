#pragma once
// One run of the game: the data folder, the log, the store, analytics and the engine with every module's
// types and the build list. The desktop front-end and the headless runner both drive a GameApp.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/options.h"
#include "platform/audio/clip_library.h"
#include "platform/core/engine.h"
#include "platform/services/analytics.h"
#include "platform/input/input.h"
#include "platform/services/android/bridge.h"
#include "platform/services/android/share_sheet.h"
#include "platform/services/app/app.h"
#include "platform/services/log.h"
#include "platform/store/store.h"
#include "platform/vehicle/controls.h"

namespace app {

// Registers the component types of every module the game is built from.
void register_types(core::Registry& registry);
// Adds the modules that have a part in the frame (physics steps, the mixer, the ad networks, whose
// answers `seed` decides); they are services too.
void add_frame_modules(core::Engine& engine, std::uint32_t seed = 0);

class GameApp {
public:
    // Opens the log, the store and analytics as the options say; the engine gets them as services
    // (store::Store, services::Analytics, services::Log, services::MemorySink, services::App and its
    // services::LinkOpener: xdg-open on the desktop, a recording one headless; input::Input, fed by the
    // front-end; vehicle::ControlSettings, the one driving-control scheme; android::Bridge with the
    // desktop's Android classes and the android::ShareSheets they open).
    explicit GameApp(const Options& options);
    // Tests give their own scenes.
    GameApp(const Options& options, std::vector<core::SceneEntry> build_list);
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;
    ~GameApp();

    // Requests the start scene for the next frame. False (logged, naming --start-scene) when the build
    // list has no such index.
    bool start();
    // Ends the program with `code` once the run is over: the store is closed (its journal checkpointed)
    // and what was printed is flushed, but the scene, the templates and the modules are not taken apart
    // object by object. The log and analytics files are written line by line already.
    [[noreturn]] void end_process(int code);

    const Options& options() const { return options_; }
    const std::filesystem::path& data_dir() const { return data_dir_; }
    services::Log& log() { return log_; }
    // Every log line of the run, for expect-log.
    services::MemorySink& memory_log() { return *memory_log_; }
    store::Store& store() { return *store_; }
    services::Analytics& analytics() { return *analytics_; }
    core::Engine& engine() { return *engine_; }
    services::App& app_services() { return *app_services_; }
    input::Input& input() { return *input_; }
    android::ShareSheets& share_sheets() { return *share_sheets_; }

private:
    Options options_;
    std::filesystem::path data_dir_;
    services::Log log_;
    std::shared_ptr<services::MemorySink> memory_log_;
    std::unique_ptr<store::Store> store_;
    std::unique_ptr<services::Analytics> analytics_;
    std::unique_ptr<services::LinkOpener> link_opener_;
    std::unique_ptr<services::App> app_services_;  // made once the engine is, which it tells of focus changes
    std::unique_ptr<input::Input> input_;
    android::MemoryClipboard clipboard_;
    std::unique_ptr<android::ShareSheets> share_sheets_;
    std::unique_ptr<android::Bridge> bridge_;
    std::unique_ptr<audio::ClipLibrary> clips_;
    vehicle::ControlSettings control_settings_;
    // Last, so it goes first: its components may still reach the services above while they are torn down.
    std::unique_ptr<core::Engine> engine_;
};

}  // namespace app
