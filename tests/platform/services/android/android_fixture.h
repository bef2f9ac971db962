/*
 * Gives a test an app, share sheets and a bridge on one engine and one log, so it can call Java
 * classes by name and then check errors, sheets and focus.
 */
#pragma once
// The desktop's Android side wired as the front-end wires it, with a recording component for focus.

#include <vector>

#include "platform/services/android/bridge.h"
#include "platform/services/android/desktop_classes.h"
#include "platform/services/android/share_sheet.h"
#include "platform/services/app/app.h"
#include "support/test_engine.h"

namespace android_testing {

class FocusRecorder : public core::Component {
public:
    std::vector<bool>* seen = nullptr;
    void on_focus(bool has_focus) override { seen->push_back(has_focus); }
};

// Members are built in the order written, so `app` and `clipboard` must stay above `sheets`, which
// takes both.
struct AndroidFixture {
    testing_support::TestEngine t;
    services::RecordingOpener opener;
    services::App app{t.log, t.engine, opener};
    android::MemoryClipboard clipboard;
    android::ShareSheets sheets{t.log, app, clipboard};
    android::Bridge bridge{t.log};
    std::vector<bool> focus;

    AndroidFixture() {
        android::install_desktop_classes(bridge, sheets);
        // on_focus() uses `seen` unchecked, so it is set as soon as the component exists.
        t.load([&](core::Scene& scene) { scene.create("Game").add_component<FocusRecorder>().seen = &focus; });
    }

    std::size_t errors_logged() const {
        std::size_t n = 0;
        for (const auto& r : t.sink->records()) n += r.level == services::LogLevel::Error;
        return n;
    }
};

}  // namespace android_testing
