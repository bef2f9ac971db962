// The script runner against a small scene: each command family, the three target forms, and what a run
// prints and returns for held and failed expectations and for script errors.

#include "frontend/runner/runner.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "frontend/runner/module_commands.h"
#include "platform/services/analytics.h"
#include "platform/ui/ui_types.h"
#include "platform/store/store.h"
#include "support/test_engine.h"

namespace {

// Holds one field of each kind that targets can read and one method for each kind of argument that
// `call` can pass. Its starting values are the numbers the scripts expect, so changing one changes
// the tests.
struct Gauge : core::Component {
    // The live instance that targets such as Gauge.count go through. It is set on enabling and
    // cleared by the reset_statics function registered in SetUp.
    static core::Ref<Gauge> instance;
    int count = 3;
    // A half is exact in binary, so 0.5 * 3 prints and compares as 1.5 without rounding.
    float level = 0.5f;
    bool lit = true;
    std::string label = "Bus 1";
    core::Vector3 spot{1, 2, 3};
    core::Ref<core::GameObject> panel;
    std::vector<core::Ref<core::GameObject>> stops;
    // Three elements, so [2] is the last good index, and [3] and [7] are used as the ones past the
    // end.
    std::vector<int> scores{10, 20, 30};

    void on_enable() override { instance = this; }
    void Reset() { count = 0; }
    void Add(int n) { count += n; }
    void Scale(float f) { level *= f; }
    void Rename(std::string s) { label = std::move(s); }
    void Pause() { engine().time().set_time_scale(0); }
    // Goes through the engine's log, whose sink expect-log searches.
    void Say(std::string s) { engine().log().warning(s); }
    // The event is named GamePlay, but the scripts look for its parameter: `expect-event
    // M1_LevelWin 4` matches the key and value in the map.
    void Win(int level_no) { engine().service<services::Analytics>().custom_event("GamePlay", {{"M1_LevelWin", level_no}}); }
};
core::Ref<Gauge> Gauge::instance;

// No static instance: found as the first active, enabled component.
struct Dial : core::Component {
    // The three Dials in the scene hold 1, 5 and 2, so the value read tells which one was picked.
    int value = 0;
};

struct Label : core::Component {
    // Read by the text reader that SetUp adds, which makes expect-text testable without the UI
    // module.
    std::string text;
};

struct Marker : core::Component {
    // Turns true in start(), so reading it after a scene change shows that the new scene's objects
    // have been started and not merely created.
    bool started = false;
    void start() override { started = true; }
};

// Gives the runner a scene in which each way of naming a target has a known answer. SetUp
// registers the types with their fields and methods, provides the store, analytics and log sink,
// adds a text reader and then loads the scenes. run() feeds a script to the runner and hands back
// the exit code: 0 when everything held, 1 for failed expectations, 2 for a script error. The
// printed text stays in out for the test to compare. Game state, the store and the scene last for
// the whole test, so later runs see what earlier ones changed.
struct RunnerTest : ::testing::Test {
    testing_support::TestEngine t;
    store::MemoryStore store;
    services::Analytics analytics{t.log};
    std::ostringstream out;
    frontend::Runner runner{t.engine, out};

    void SetUp() override {
        auto& r = t.engine.registry();
        r.add<Gauge>("Gauge")
            .field("count", &Gauge::count)
            .field("level", &Gauge::level)
            .field("lit", &Gauge::lit)
            .field("label", &Gauge::label)
            .field("spot", &Gauge::spot)
            .field("panel", &Gauge::panel)
            .field("stops", &Gauge::stops)
            .field("scores", &Gauge::scores)
            .method("Reset", &Gauge::Reset)
            .method("Add", &Gauge::Add)
            .method("Scale", &Gauge::Scale)
            .method("Rename", &Gauge::Rename)
            .method("Pause", &Gauge::Pause)
            .method("Say", &Gauge::Say)
            .method("Win", &Gauge::Win)
            .instance(&Gauge::instance)
            .reset_statics([] { Gauge::instance = nullptr; });
        r.add<Dial>("Dial").field("value", &Dial::value);
        r.add<Label>("Label").field("text", &Label::text);
        // No method is registered, which is why `call Marker.Start` is an error although the type
        // has a start().
        r.add<Marker>("Marker").field("started", &Marker::started);
        t.engine.provide<store::Store>(store);
        t.engine.provide<services::Analytics>(analytics);
        // The sink is the one the test engine already logs to, so expect-log and the test's own
        // count of records look at the same lines.
        t.engine.provide<services::MemorySink>(*t.sink);
        // An empty optional means that this object has no text. Then print falls back to active or
        // inactive, and expect-text reports that there is no text.
        runner.add_text_reader([](const core::GameObject& o) -> std::optional<std::string> {
            if (const Label* l = o.get_component<Label>()) return l->text;
            return std::nullopt;
        });

        // The order of this list gives the build indexes: Street is 0 and is loaded first, Depot
        // is 1. Their number is also the "2 scenes" in the error messages.
        t.load({{"Street", [](core::Scene& s) {
                     auto& canvas = s.create("Canvas");
                     canvas.set_tag("ingamegui");
                     auto& panel = canvas.create_child("Panel");
                     // Title itself is left active, yet it counts as inactive because its parent
                     // is. Its text can still be read.
                     panel.set_active(false);
                     panel.create_child("Title").add_component<Label>().text = "Level 3";
                     auto& hud = canvas.create_child("HUD");
                     auto& bus = s.create("Bus");
                     bus.set_tag("Player");
                     bus.transform().set_position({2.5f, 0, -140});
                     auto& g = bus.add_component<Gauge>();
                     // These two are fields holding objects, so Gauge.panel and Gauge.stops[1] can
                     // be used where a path is expected.
                     g.panel = &panel;
                     g.stops = {&canvas, &hud};
                     // The two Dials that come first must be passed over: Off has an inactive
                     // object, Disabled an inactive component. On is left, so Dial.value reads 2.
                     auto& dials = s.create("Dials");
                     auto& off = dials.create_child("Off");
                     off.add_component<Dial>().value = 1;
                     off.set_active(false);
                     dials.create_child("Disabled").add_component<Dial>().value = 5;
                     dials.create_child("On").add_component<Dial>().value = 2;
                 }},
                {"Depot", [](core::Scene& s) { s.create("Gate").add_component<Marker>(); }}});
        // Just the component is switched off. The object stays active, so the dump lists
        // /Dials/Disabled while Dial.value skips it.
        t.scene().find_path("/Dials/Disabled")->get_component<Dial>()->set_enabled(false);
    }

    int run(std::string_view script) {
        // Each run is compared on its own text, so what the run before printed is dropped.
        out.str("");
        return runner.run(script, "t.busscript").exit_code();
    }
};

// Each family in a script of its own, as the runner's users write them.
TEST_F(RunnerTest, EveryCommandFamilyHoldsOnAKnownScene) {
    // The scripts share one game and run in this order. The second one leaves the time scale at 0
    // and the count at 0, and the scene change comes last because loading Depot takes the Bus and
    // its Gauge away.
    const char* scripts[] = {
        // the store
        "expect-absent coins\nexpect-int coins 0\nset-int coins 250\nexpect-int coins 250\n"
        "set-float music 0.75\nexpect-float music 0.75001\nset-string name \"Road Runner\"\n"
        "expect-string name \"Road Runner\"\nexpect-string other \"\"\n",
        // calls with each kind of argument, on the static instance
        "call Gauge.Add 4\nexpect-value Gauge.count 7\ncall Gauge.Scale 3\nexpect-value Gauge.level 1.5\n"
        "call Gauge.Rename \"Night Bus\"\nexpect-value Gauge.label \"Night Bus\"\ncall Gauge.Reset\n"
        "expect-value Gauge.count 0\ncall Gauge.Pause\nexpect-timescale 0\n",
        // field values of every kind; the first active, enabled Dial
        "expect-value Gauge.lit true\nexpect-value Gauge.spot \"(1, 2, 3)\"\nexpect-value Gauge.scores[2] 30\n"
        "expect-value Gauge.panel /Canvas/Panel\nexpect-value Dial.value 2\n",
        // the three target forms, and fields holding objects
        "expect-active /Canvas/HUD\nexpect-inactive /Canvas/Panel\nexpect-active tag:ingamegui\n"
        "expect-inactive tag:ingamegui/Panel/Title\nexpect-inactive Gauge.panel\nexpect-active Gauge.stops[1]\n"
        "expect-text /Canvas/Panel/Title \"Level 3\"\n",
        // a bare type: the object of its live instance, or of its first active, enabled component
        "expect-active Gauge\nexpect-active Dial\n",
        // the log and analytics
        "call Gauge.Say \"doors open\"\nexpect-log \"doors\"\ncall Gauge.Win 3\ncall Gauge.Win 4\n"
        "expect-event M1_LevelWin 4\nexpect-event M1_LevelWin 4.0\nexpect-event-count M1_LevelWin 2\n"
        "expect-event-count M1_LevelLose 0\n",
        // scenes: the new one is active and started on the next line
        "expect-scene 0\nscene 1\nexpect-scene 1\nexpect-value Marker.started true\n",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        EXPECT_EQ(run(script), 0) << out.str();
        // The exit code shows that nothing failed; the ending shows that the run reached its
        // summary and that no script error was added to it.
        EXPECT_TRUE(out.str().ends_with(" passed, 0 failed\n")) << out.str();
    }
}

TEST_F(RunnerTest, FramesAndWaitAdvanceTheFixedStep) {
    // At 60 frames a second, 0.5 s is 30 frames and 1 s is 60. A wait of 0.01 s is 0.6 of a frame
    // and still runs one, while 0 runs none.
    const struct {
        const char* script;
        long long frames;
    } cases[] = {{"frames 0", 0}, {"frames 3", 3}, {"wait 0.5", 30}, {"wait 1", 60}, {"wait 0.01", 1}, {"wait 0", 0}};
    for (const auto& c : cases) {
        // The count is taken afresh for each case, since the frames of the cases before it stay in
        // the engine's total.
        const auto before = t.engine.time().frame_count();
        EXPECT_EQ(run(c.script), 0) << out.str();
        EXPECT_EQ(t.engine.time().frame_count() - before, c.frames) << c.script;
    }
    // Real time: a paused game still waits.
    run("call Gauge.Pause\nwait 0.5");
    // The terms follow the run: one frame from the load, 3 from `frames 3`, 0.5 + 1 s of waits,
    // one frame for 0.01 s, and 0.5 s with the time scale at 0. The sum is about 2.0833 s.
    EXPECT_NEAR(t.engine.time().unscaled_time(), 1.0 / 60 + 3.0 / 60 + 1.5 + 1.0 / 60 + 0.5, 1e-4);
}

TEST_F(RunnerTest, PrintShowsValuesListsObjectsAndTexts) {
    // What print shows depends on the target: a plain value as it is, a list with its length
    // first, an object with its text if it has one and otherwise its state.
    EXPECT_EQ(run("print Gauge.count\nprint Gauge.level\nprint Gauge.label\nprint Gauge.scores\n"
                  "print Gauge.stops\nprint Gauge.panel\nprint /Canvas/HUD\nprint \"tag:ingamegui/Panel/Title\"\n"
                  "print Gauge.scores[7]\nprint tag:Nobody\nprint /Canvas/Nope\nprint Dial\nprint Marker\n"),
              0);
    // A target that is not there prints none with the reason and the script goes on. Printing is
    // no expectation, so the summary stays at 0 and 0.
    EXPECT_EQ(out.str(),
              "Gauge.count = 3\n"
              "Gauge.level = 0.5\n"
              "Gauge.label = Bus 1\n"
              "Gauge.scores = 3 [10, 20, 30]\n"
              "Gauge.stops = 2 [/Canvas, /Canvas/HUD]\n"
              "Gauge.panel = inactive\n"
              "/Canvas/HUD = active\n"
              "tag:ingamegui/Panel/Title = Level 3\n"
              "Gauge.scores[7] = none (Gauge.scores has 3 elements, no [7])\n"
              "tag:Nobody = none (no active object tagged Nobody)\n"
              "/Canvas/Nope = none (no object at /Canvas/Nope)\n"
              "Dial = active\n"
              "Marker = none (no live Marker)\n"
              "0 passed, 0 failed\n");
}

TEST_F(RunnerTest, FailedExpectationsAreReportedAndTheScriptRunsOn) {
    EXPECT_EQ(run("expect-int coins 5\n"
                  "set-float coins 2.5\n"
                  "expect-int coins 0\n"
                  "expect-int coins 2\n"
                  "expect-string coins \"x\"\n"
                  "expect-absent coins\n"
                  "expect-value Gauge.level 0.6\n"
                  "expect-value Gauge.label Bus\n"
                  "expect-active /Canvas/Panel\n"
                  "expect-inactive /Missing\n"
                  "expect-text /Canvas/HUD \"Go\"\n"
                  "expect-scene 1\n"
                  "expect-event M1_LevelWin 3\n"
                  "expect-log \"never said\"\n"
                  "expect-value Gauge.scores[3] 1\n"
                  "set-int after 1\n"),
              1);
    EXPECT_EQ(out.str(),
              "t.busscript:1: expected coins = 5, got 0 (absent)\n"
              "t.busscript:4: expected coins = 2, got 0 (stored as float 2.5)\n"
              "t.busscript:5: expected coins = \"x\", got \"\" (stored as float 2.5)\n"
              "t.busscript:6: expected coins absent, got float 2.5\n"
              "t.busscript:7: expected Gauge.level = 0.6, got 0.5\n"
              "t.busscript:8: expected Gauge.label = \"Bus\", got \"Bus 1\"\n"
              "t.busscript:9: expected /Canvas/Panel active, got inactive\n"
              "t.busscript:10: expected /Missing inactive, got no object at /Missing\n"
              "t.busscript:11: expected /Canvas/HUD text \"Go\", got no text on /Canvas/HUD\n"
              "t.busscript:12: expected scene 1 (Depot), got 0 (Street)\n"
              "t.busscript:13: expected an event with M1_LevelWin = 3, got no event with M1_LevelWin\n"
              "t.busscript:14: expected a log line containing \"never said\", got none in " +
                  std::to_string(t.sink->records().size()) +
                  " lines\n"
                  "t.busscript:15: expected Gauge.scores[3] = 1, got Gauge.scores has 3 elements, no [3]\n"
                  "1 passed, 13 failed\n");
    // Set by the last line of the script, so it proves that 13 failures did not stop the run.
    EXPECT_EQ(store.get_int("after"), 1);
}

TEST_F(RunnerTest, AScriptErrorStopsAtItsLine) {
    // The messages are compared whole, so a change of wording in the runner has to be made here
    // too. For the large wait, 1e30 s * 60 gives the 6e+31 frames in the text, above the limit of
    // a 32-bit int.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"fly 3", "unknown command fly"},
        {"frames", "frames: expected `frames N`, got 0 arguments"},
        {"frames 1 2", "frames: expected `frames N`, got 2 arguments"},
        {"frames three", "frames: expected a whole number, got \"three\""},
        {"frames -1", "frames: expected 0 or more frames, got -1"},
        {"wait soon", "wait: expected a number, got \"soon\""},
        {"wait 1e30", "wait: expected at most 2147483647 frames, got 6e+31"},
        {"set-int coins 1.5", "set-int: expected a whole number, got \"1.5\""},
        {"set-float coins nan", "set-float: expected a number, got \"nan\""},
        {"set-int \"\" 1", "set-int: expected a key, got \"\""},
        {"scene 9", "scene: build index 9 is not in the build list (2 scenes)"},
        {"expect-scene -1", "expect-scene: build index -1 is not in the build list (2 scenes)"},
        {"print Bus", "print: unknown target Bus (expected Type, Type.field, /Path/To/Object or tag:NAME)"},
        {"print Gauge.", "print: unknown target Gauge. (expected Type, Type.field, /Path/To/Object or tag:NAME)"},
        {"print Bogus.count", "print: unknown type Bogus in target Bogus.count"},
        {"print Gauge.speed", "print: Gauge has no field speed"},
        {"print Gauge.count[0]", "print: Gauge.count is not a list"},
        {"print Gauge.scores[x]", "print: target Gauge.scores[x]: expected an index like [0] after the field"},
        {"print tag:", "print: target tag: names no tag"},
        {"expect-active Gauge.count", "expect-active: Gauge.count holds 3, not an object"},
        {"expect-value /Bus 1", "expect-value: expected a Type.field target, got the object /Bus"},
        {"expect-value Gauge.count many", "expect-value: expected a whole number, got \"many\""},
        {"expect-value Gauge.lit yes", "expect-value: expected true or false, got \"yes\""},
        {"call Gauge", "call: expected Type.method, got \"Gauge\""},
        {"call Gauge.Fly", "call: Gauge has no method Fly"},
        {"call Gauge.Reset 1", "call: Gauge.Reset takes no argument"},
        {"call Gauge.Add", "call: Gauge.Add takes a whole number"},
        {"call Gauge.Add two", "call: expected a whole number, got \"two\""},
        {"call Marker.Start", "call: Marker has no method Start"},
        {"expect-log \"open", "unclosed quote"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(run(std::string("expect-int coins 0\n\n") + c.line + "\nset-int after 1\n"), 2);
        EXPECT_EQ(out.str(), std::string("t.busscript:3: ") + c.message + "\n1 passed, 0 failed, 1 script error\n");
        // The line after the error must not have run, as a script error ends the run where a
        // failed expectation does not.
        EXPECT_FALSE(store.has_key("after"));
    }
}

TEST_F(RunnerTest, CallWithoutALiveInstanceIsAScriptError) {
    t.engine.destroy(*t.engine.find_path("/Bus"));
    // The frame lets the destruction take effect before the script asks for a live Gauge.
    t.frames(1);
    EXPECT_EQ(run("print Gauge.count\ncall Gauge.Reset"), 2);
    EXPECT_EQ(out.str(),
              "Gauge.count = none (no live Gauge)\n"
              "t.busscript:2: call: no live Gauge to call Reset on\n"
              "0 passed, 0 failed, 1 script error\n");
}

TEST_F(RunnerTest, DumpPrintsTheWholeStateAsOneJsonLine) {
    store.set_int("coins", 7);
    store.set_float("music", 0.1f);
    ASSERT_EQ(run("call Gauge.Win 2\nframes 2\ndump"), 0);
    std::istringstream lines(out.str());
    std::string first;
    // The dump is followed by the summary line, which is not JSON, so just the first line is
    // parsed.
    std::getline(lines, first);
    const auto j = nlohmann::json::parse(first);
    EXPECT_EQ(j["scene"], (nlohmann::json{{"index", 0}, {"name", "Street"}}));
    // One frame from the load and two from the script make 3, and at 60 frames a second that is 3
    // / 60 = 0.05 s of game time.
    EXPECT_EQ(j["frame"], 3);
    EXPECT_NEAR(j["time"].get<double>(), 3.0 / 60, 1e-6);
    EXPECT_EQ(j["time_scale"], 1.0);
    EXPECT_EQ(j["store"]["coins"], (nlohmann::json{{"type", "int"}, {"value", 7}}));
    // The stored 0.1f is not equal to the double 0.1 when widened. The check holds because the
    // dump writes the float in its short form.
    EXPECT_EQ(j["store"]["music"]["value"], 0.1);
    EXPECT_EQ(j["events"], nlohmann::json::parse(R"([{"seq":1,"name":"GamePlay","parameters":{"M1_LevelWin":2}}])"));
    std::vector<std::string> paths;
    for (const auto& o : j["objects"]) paths.push_back(o["path"]);
    // Inactive objects are left out.
    EXPECT_EQ(paths, (std::vector<std::string>{"/Canvas", "/Canvas/HUD", "/Bus", "/Dials", "/Dials/Disabled", "/Dials/On"}));
    // Index 2 is /Bus in the order checked above. The position compares by value, so 0 and -140
    // match whether they are written as whole numbers or not.
    EXPECT_EQ(j["objects"][2], nlohmann::json::parse(R"({"path":"/Bus","tag":"Player","position":[2.5,0,-140],"components":["Gauge"]})"));
}

TEST_F(RunnerTest, ModulesAddTheirOwnCommands) {
    int focus_changes = 0;
    // The handler receives its arguments through the context, which does the conversion: `off`
    // becomes false.
    runner.add_command("focus", {"focus on|off", 1, 1, [&](frontend::CommandContext& ctx) {
                                     ctx.engine().broadcast_focus(ctx.bool_arg(0));
                                     ++focus_changes;
                                 }});
    EXPECT_EQ(run("focus off\nfocus maybe"), 2);
    // The second line fails inside bool_arg, before the counter is reached, so the handler was
    // entered twice but finished once.
    EXPECT_EQ(focus_changes, 1);
    EXPECT_FALSE(t.engine.has_focus());
    EXPECT_EQ(out.str(), "t.busscript:2: focus: expected true or false, got \"maybe\"\n0 passed, 0 failed, 1 script error\n");
    // A name that is already taken is refused with an exception, so a module cannot replace a
    // command by accident.
    EXPECT_THROW(runner.add_command("frames", {"frames N", 1, 1, [](frontend::CommandContext&) {}}), std::logic_error);
}

TEST(RunnerUi, PrintAndExpectTextReadAUiText) {
    testing_support::TestEngine t;
    ui::register_ui_types(t.engine.registry());
    // Two objects, one with a text and one without, show both answers that print gives for an
    // object.
    t.load([](core::Scene& s) {
        auto& canvas = s.create("Canvas");
        canvas.add_component<ui::Canvas>();
        canvas.create_child("Score").add_component<ui::Text>().text = "Coins: 250";
    });
    std::ostringstream out;
    frontend::Runner runner(t.engine, out);
    // This call brings the reader for ui::Text; the runner was given no text reader of its own
    // here.
    frontend::add_ui_commands(runner);
    EXPECT_EQ(runner.run("print /Canvas/Score\nexpect-text /Canvas/Score \"Coins: 250\"\nprint /Canvas", "ui.busscript")
                  .exit_code(),
              0);
    EXPECT_EQ(out.str(), "/Canvas/Score = Coins: 250\n/Canvas = active\n1 passed, 0 failed\n");
}

TEST(RunnerUi, ClickPressesOnlyAShownInteractableButton) {
    // Counts the presses of all the buttons together, so a total of 1 means that the four failed
    // clicks pressed nothing.
    struct Counter : core::Component {
        int presses = 0;
        void Press() { ++presses; }
    };
    testing_support::TestEngine t;
    ui::register_ui_types(t.engine.registry());
    t.engine.registry().add<Counter>("Counter").method("Press", &Counter::Press);
    Counter* counter = nullptr;
    t.load([&](core::Scene& s) {
        auto& canvas = s.create("Canvas");
        canvas.add_component<ui::Canvas>();
        counter = &canvas.add_component<Counter>();
        for (const char* name : {"Go", "Locked", "Hidden"}) {
            auto& b = canvas.create_child(name);
            b.add_component<ui::Image>();
            b.add_component<ui::Button>().bind(core::Ref<core::Component>(counter), "Press");
        }
        // From here on each button but Go gets its own reason to be refused: Locked is not
        // interactable and Hidden is inactive. Plain has no button at all, and Gone is never
        // created.
        canvas.find_child("Locked")->get_component<ui::Button>()->interactable = false;
        canvas.find_child("Hidden")->set_active(false);
        canvas.create_child("Plain");
    });
    std::ostringstream out;
    frontend::Runner runner(t.engine, out);
    frontend::add_ui_commands(runner);
    const auto result =
        runner.run("click /Canvas/Go\nclick /Canvas/Locked\nclick /Canvas/Hidden\nclick /Canvas/Plain\nclick /Canvas/Gone",
                   "c.busscript");
    EXPECT_EQ(result.exit_code(), 1);
    EXPECT_EQ(result.passed, 1);
    // Each refused click is a failed expectation and not a script error, so the five lines all run
    // and the exit code is 1.
    EXPECT_EQ(result.failed, 4);
    EXPECT_EQ(counter->presses, 1);
    EXPECT_NE(out.str().find("c.busscript:4: expected a button at /Canvas/Plain, got no button on it"), std::string::npos)
        << out.str();
}

TEST(RunnerApp, FocusReachesTheGame) {
    testing_support::TestEngine t;
    std::ostringstream out;
    frontend::Runner runner(t.engine, out);
    frontend::add_app_commands(runner);
    // Off comes before on, so that the second run has a change to make and is not satisfied by the
    // focus the first one should have taken away.
    EXPECT_EQ(runner.run("focus off", "f.busscript").exit_code(), 0);
    EXPECT_FALSE(t.engine.has_focus());
    EXPECT_EQ(runner.run("focus on", "f.busscript").exit_code(), 0);
    EXPECT_TRUE(t.engine.has_focus());
}

struct Flags : core::Component {
    // Belongs to the class and not to an object, so it has a value even while no Flags exists.
    static inline int lives = 3;
};

// No scene is loaded and no Flags is created, yet the target is read. A field registered with
// field() would have no live object to be read from.
TEST(RunnerStatics, AClassWideFieldIsReadWithoutAnyInstance) {
    testing_support::TestEngine t;
    t.engine.registry().add<Flags>("Flags").static_field("lives", &Flags::lives);
    std::ostringstream out;
    frontend::Runner runner(t.engine, out);
    EXPECT_EQ(runner.run("expect-value Flags.lives 3", "s.busscript").exit_code(), 0) << out.str();
}

TEST_F(RunnerTest, EmptyScriptsAndWindowsLineEndsRun) {
    // An empty script is no error; it prints its summary like any other.
    EXPECT_EQ(run(""), 0);
    EXPECT_EQ(out.str(), "0 passed, 0 failed\n");
    // The three leading bytes are the UTF-8 byte order mark. They must be skipped for the # to
    // begin a comment, and the \r at each line's end must be dropped, or "1\r" would not be read
    // as a whole number.
    EXPECT_EQ(run("\xEF\xBB\xBF# made on another system\r\nset-int a 1\r\nexpect-int a 1\r\n"), 0);
    EXPECT_EQ(out.str(), "1 passed, 0 failed\n");
}

}  // namespace
