#pragma once
// An engine for tests: a memory log, a fixed frame step, scenes built by lambdas, statics reset.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"

namespace testing_support {

struct TestEngine {
    services::Log log;
    std::shared_ptr<services::MemorySink> sink = std::make_shared<services::MemorySink>();
    core::Engine engine;

    explicit TestEngine(core::EngineConfig config = {}) : engine((log.add_sink(sink), log), std::move(config)) {}
    ~TestEngine() { engine.registry().reset_statics(); }

    // Runs n frames of dt seconds of real time each.
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    // Frames of dt until at least `seconds` of real time have passed.
    void run_for(float seconds, float dt = 1.0f / 60.0f) {
        const double end = engine.time().unscaled_time() + seconds - 1e-6;
        while (engine.time().unscaled_time() < end) engine.frame(dt);
    }
    // Replaces the build list with these scenes and loads the first at the next frame, which it runs.
    void load(std::vector<core::SceneEntry> scenes, int index = 0) {
        engine.set_build_list(std::move(scenes));
        engine.load_scene(index);
        frames(1);
    }
    void load(std::function<void(core::Scene&)> build) { load({{"Test", std::move(build)}}); }

    core::Scene& scene() { return *engine.active_scene(); }
    bool logged(std::string_view text) const { return sink->contains(text); }
};

}  // namespace testing_support
