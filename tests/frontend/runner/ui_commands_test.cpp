// press and type: a player's press on the one button bound to a handler, and typing into a field.

#include <gtest/gtest.h>

#include <sstream>

#include "frontend/runner/module_commands.h"
#include "frontend/runner/runner.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_types.h"
#include "support/test_engine.h"

namespace {

// Runs short press and type scripts against a small canvas and judges them by exit code, failure
// count and printed text. The buttons call into one counter: Add puts in its bound argument and
// Press puts in 100, so the total shows which handlers ran and how often. The fixture registers
// the types, adds the event system and the script commands, and only then loads the scene.
struct Counter : core::Component {
    int total = 0;
    void Add(int n) { total += n; }
    void Press() { total += 100; }
};

struct PressScene : ::testing::Test {
    services::Log input_log;
    input::Input in{input_log};  // outlives the engine, which may reach it on its way out
    testing_support::TestEngine t;
    std::ostringstream out;
    frontend::Runner runner{t.engine, out};
    Counter* counter = nullptr;
    ui::InputField* field = nullptr;

    void SetUp() override {
        ui::register_ui_types(t.engine.registry());
        // Buttons and scripts both name a handler by text, so the counter's methods have to be
        // registered under the names used below.
        t.engine.registry().add<Counter>("Counter").method("Add", &Counter::Add).method("Press", &Counter::Press);
        t.engine.add_module<ui::EventSystem>(t.engine);
        frontend::add_ui_commands(runner);
        t.load([this](core::Scene& s) {
            auto& canvas = s.create("Canvas");
            canvas.add_component<ui::Canvas>();
            counter = &canvas.add_component<Counter>();
            auto button = [&](const char* name, float x, const char* method, core::Arg arg) -> core::GameObject& {
                auto& b = canvas.create_child(name);
                b.add_component<ui::RectTransform>().set_fixed({0, 0}, {x, 100}, {100, 60});
                b.add_component<ui::Image>();
                b.add_component<ui::Button>().bind(core::Ref<core::Component>(counter), method, arg);
                return b;
            };
            button("One", 0, "Add", 1);
            button("Two", 200, "Add", 2);
            // Again has the same handler and argument as One but is hidden, so a search for Add 1
            // finds two buttons and can press just one.
            button("Again", 400, "Add", 1).set_active(false);
            button("Under", 600, "Press", {});
            auto& cover = canvas.create_child("Cover");
            // The cover comes after the buttons and lies over Under at x 600, while One at 0 and
            // Two at 200 stay clear of it.
            cover.add_component<ui::RectTransform>().set_fixed({0, 0}, {550, 50}, {300, 200});
            cover.add_component<ui::Image>();
            auto& name = canvas.create_child("Name");
            name.add_component<ui::RectTransform>().set_fixed({0, 0}, {0, 400}, {300, 60});
            name.add_component<ui::Image>();
            field = &name.add_component<ui::InputField>();
            field->character_limit = 5;
        });
    }
    frontend::RunResult run(std::string_view script) {
        // Emptied first, so the text checked after a run comes from that run alone.
        out.str("");
        return runner.run(script, "p.busscript");
    }
};

TEST_F(PressScene, PressesTheOneReachableButtonBoundToTheHandlerWithThatArgument) {
    const auto r = run("press Counter.Add 2\npress Counter.Add 1\n");
    EXPECT_EQ(r.exit_code(), 0) << out.str();
    EXPECT_EQ(counter->total, 3) << "the hidden button bound the same way was not pressed";
}

TEST_F(PressScene, NoneOrMoreThanOneIsAFailedExpectationThatListsWhatWasFound) {
    const auto r = run("press Counter.Add\npress Counter.Press\npress Counter.Add 7\n");
    EXPECT_EQ(r.failed, 3);
    EXPECT_EQ(counter->total, 0);
    const std::string s = out.str();
    // Without an argument in the script, the bound argument does not narrow the search: all three
    // Add buttons are found and two can be pressed, which is one too many.
    EXPECT_NE(s.find("p.busscript:1: expected one button to press bound to Counter.Add, got 2 of 3 found: "
                     "/Canvas/One, /Canvas/Two, /Canvas/Again (button /Canvas/Again is hidden)"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("p.busscript:2: expected one button to press bound to Counter.Press, got 0 of 1 found: "
                     "/Canvas/Under (under /Canvas/Cover)"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("p.busscript:3: expected one button to press bound to Counter.Add 7, got 0 of 0 found"),
              std::string::npos)
        << s;
}

TEST_F(PressScene, NothingIsPressedWhileSomethingCoversTheGame) {
    t.engine.provide<input::Input>(in);
    in.set_blocked(true);  // a full-screen ad, for one
    EXPECT_EQ(run("press Counter.Add 2\ntype /Canvas/Name \"x\"\n").failed, 2);
    EXPECT_NE(out.str().find("/Canvas/Two (the game is covered and takes no input)"), std::string::npos) << out.str();
    EXPECT_EQ(counter->total, 0);
    in.set_blocked(false);
    EXPECT_EQ(run("press Counter.Add 2\n").exit_code(), 0);
}

TEST_F(PressScene, AnUnknownHandlerOrAnArgumentItCannotTakeIsAScriptError) {
    // These give exit code 2 and are not counted as failed expectations: an unknown method, an
    // unknown type, an argument for a method that takes none, text for an int, and a missing
    // method name.
    for (const char* line : {"press Counter.Nope", "press Nobody.Add 1", "press Counter.Press 1", "press Counter.Add x",
                             "press Counter"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(run(line).exit_code(), 2) << out.str();
    }
}

TEST_F(PressScene, TypingGoesIntoTheFieldAsFarAsItsLimitAllows) {
    EXPECT_EQ(run("type /Canvas/Name \"Zo\xC3\xAB the driver\"\n").exit_code(), 0) << out.str();
    // The limit of 5 counts characters, not bytes: the two bytes C3 AB are one letter, so the text
    // kept is 5 characters in 6 bytes.
    EXPECT_EQ(field->text(), "Zo\xC3\xAB t");
    EXPECT_FALSE(field->focused()) << "Enter ends the editing";
    field->game_object().set_active(false);
    EXPECT_EQ(run("type /Canvas/Name \"x\"\ntype /Canvas/One \"x\"\n").failed, 2);
}

}  // namespace
