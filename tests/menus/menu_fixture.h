#pragma once
// The game's engine with the services the menus reach (links, quit, the share sheet), and a small menu
// scene built by each test.

#include <functional>
#include <string>

#include "platform/services/android/bridge.h"
#include "platform/services/android/desktop_classes.h"
#include "platform/services/android/share_sheet.h"
#include "platform/services/app/app.h"
#include "support/game_fixture.h"

namespace menus_testing {

using testing_support::panel;
using testing_support::ref;

inline bool on(const core::Ref<core::GameObject>& o) { return o && o->active_self(); }

struct MenuFixture : testing_support::GameFixture {
    services::RecordingOpener opener;
    services::App app{t.log, t.engine, opener};
    android::MemoryClipboard clipboard;
    android::ShareSheets sheets{t.log, app, clipboard};
    android::Bridge bridge{t.log};

    MenuFixture() {
        android::install_desktop_classes(bridge, sheets);
        engine().provide<services::App>(app);
        engine().provide<android::Bridge>(bridge);
        engine().provide<android::ShareSheets>(sheets);
    }
    // The scene goes before the services its components reach on their way out.
    ~MenuFixture() { t.load([](core::Scene&) {}); }

    // Builds the scene and runs its first frame (wakes, activations and starts).
    void load(std::function<void(core::Scene&)> build) {
        t.load(std::move(build));
        t.frames(1);
    }
    bool shown(const core::Ref<core::GameObject>& o) const { return o && o->active_in_hierarchy(); }
    std::size_t errors_logged() const {
        std::size_t n = 0;
        for (const auto& r : t.sink->records()) n += r.level == services::LogLevel::Error;
        return n;
    }
};

}  // namespace menus_testing
