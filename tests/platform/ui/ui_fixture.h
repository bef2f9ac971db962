/*
 * Shared base for the UI tests, which build elements with its helpers and then inspect the log
 * through the engine's sink. UiWorld does not depend on the test framework's fixture class, so a
 * test can also create several worlds of its own.
 */
#pragma once
// A running engine with the UI types registered and a canvas to hang elements on.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/registry.h"
#include "platform/ui/ui_types.h"
#include "support/test_engine.h"

namespace ui_testing {

// Records the by-name calls that reach it.
struct Recorder : core::Component {
    // In call order, with the argument turned into text, so one comparison checks both.
    std::vector<std::string> calls;
    void ping() { calls.push_back("ping"); }
    void take_int(int v) { calls.push_back("int " + std::to_string(v)); }
    void take_float(float v) { calls.push_back("float " + std::to_string(v)); }
    void take_string(std::string v) { calls.push_back("string " + v); }
};

struct UiWorld {
    testing_support::TestEngine te;
    core::GameObject* canvas_ = nullptr;

    UiWorld() {
        ui::register_ui_types(te.engine.registry());
        // These names are what bindings look up, so they must match the strings used in the tests.
        te.engine.registry()
            .add<Recorder>("Recorder")
            .method("ping", &Recorder::ping)
            .method("take_int", &Recorder::take_int)
            .method("take_float", &Recorder::take_float)
            .method("take_string", &Recorder::take_string);
    }

    core::GameObject& canvas() {
        // Created on first use, so tests that make their own canvases decide where this one falls
        // in the hierarchy.
        if (!canvas_) {
            canvas_ = &te.engine.create_object("Canvas");
            canvas_->add_component<ui::Canvas>();
        }
        return *canvas_;
    }

    // A fixed-size element centred on `center` (reference pixels, top-left origin) of its parent.
    core::GameObject& element(core::GameObject& parent, std::string name, ui::Vector2 center,
                              ui::Vector2 size = {100, 100}) {
        core::GameObject& o = parent.create_child(std::move(name));
        auto& t = o.add_component<ui::RectTransform>();
        // The pivot keeps its default in the middle, which is what makes the anchored position the
        // element's centre.
        t.anchor_min = t.anchor_max = {0, 0};
        t.anchored_position = center;
        t.size_delta = size;
        return o;
    }

    std::size_t logged_count(std::string_view text) const {
        std::size_t n = 0;
        for (const auto& r : te.sink->records())
            if (r.text.find(text) != std::string::npos) ++n;
        return n;
    }
    std::size_t log_lines() const { return te.sink->records().size(); }
};

struct UiTest : ::testing::Test, UiWorld {};

}  // namespace ui_testing
