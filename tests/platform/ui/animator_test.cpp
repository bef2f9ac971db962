/*
 * Drives an animator's state machine through parameters, transitions and direct plays, then checks
 * the current state, its normalized time and the pose it yields. Where a test calls advance() by
 * hand, one call is one frame with the given time step; the last test leaves that to the engine's
 * loop under a time scale. States and parameters are added before the transitions that name them,
 * because a transition is checked against them as it is added. Some tables carry one animator from
 * row to row, so the order of their rows matters.
 */
#include "platform/ui/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ui_fixture.h"

namespace {

using ui_testing::UiTest;
using AnimatorTest = UiTest;

// A panel that opens, idles, closes on "back" and flashes on the trigger "flash".
ui::Animator& panel_animator(core::GameObject& o) {
    auto& a = o.add_component<ui::Animator>();
    a.add_bool("back");
    a.add_trigger("flash");
    // The animator starts in the state added first, so "open" must stay ahead of the others: the
    // step table and the hiding test both expect to begin there.
    a.add_state("open", 0.5f).alpha = {{0, 0}, {1, 1}};
    a.add_state("idle", 1.0f, true);
    a.add_state("close", 1.0f).offset = {{0, {0, 0, 0}}, {1, {0, 720, 0}}};
    a.add_state("flash", 0.2f);
    // With no condition, the exit time alone decides. It is in normalized time, so 1.0 means one
    // full play of "open", which takes 0.5 s.
    a.add_transition({"open", "idle", {}, 1.0f});
    // Without an exit time this fires on the first frame that finds "back" true, however far
    // "idle" has played. A bool is not used up by the transition, so it goes on holding until it
    // is set again.
    a.add_transition({"idle", "close", {{"back", true}}});
    a.add_transition({"close", "idle", {{"back", false}}});
    a.add_transition({"", "flash", {{"flash"}}});  // from any state
    a.add_transition({"flash", "idle", {}, 1.0f});
    return a;
}

TEST_F(AnimatorTest, ParametersDriveStateChanges) {
    ui::Animator& a = panel_animator(canvas().create_child("Panel"));
    struct Step {
        const char* what;
        std::function<void(ui::Animator&)> act;
        float dt;
        const char* state;
        float time;
    };
    const auto nothing = [](ui::Animator&) {};
    // The rows run on one animator, each starting where the last one ended. Times are normalized:
    // 0.25 s of the 0.5 s "open" gives 0.5, and another 0.25 s reaches 1.0 and leaves in that same
    // frame. A state is entered at 0 and the rest of the frame's time is dropped, hence 0 after a
    // step of 0.1. A looping state counts on past 1, so "idle" stands at 1.5 after 1.5 s.
    const Step steps[] = {
        {"starts in the first state", nothing, 0, "open", 0},
        {"plays it", nothing, 0.25f, "open", 0.5f},
        {"leaves at its exit time", nothing, 0.25f, "idle", 0},
        {"loops", nothing, 1.5f, "idle", 1.5f},
        {"\"back\" closes", [](ui::Animator& x) { x.set_bool("back", true); }, 0.1f, "close", 0},
        {"closing", nothing, 0.5f, "close", 0.5f},
        {"a trigger from any state", [](ui::Animator& x) { x.set_trigger("flash"); }, 0.1f, "flash", 0},
        {"back to idle at the end", nothing, 0.2f, "idle", 0},
        {"one transition a frame: \"back\" still holds", nothing, 0, "close", 0},
        {"\"back\" cleared", [](ui::Animator& x) { x.set_bool("back", false); }, 0.1f, "idle", 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(a);
        a.advance(s.dt);
        EXPECT_EQ(a.current_state(), s.state);
        EXPECT_NEAR(a.normalized_time(), s.time, 1e-5f);
    }
    EXPECT_FALSE(a.trigger_set("flash"));  // consumed by its transition
    EXPECT_EQ(log_lines(), 0u);

    // The closing state's track shows half-way down the screen half-way through.
    a.set_bool("back", true);
    // Entering "close" takes a frame of its own. A single advance(0.5f) would enter it at 0 and
    // show no offset, so a zero step makes the change and the next one plays half of the 1 s
    // state: 720 * 0.5 = 360.
    a.advance(0);
    a.advance(0.5f);
    EXPECT_EQ(a.pose().offset, (core::Vector3{0, 360, 0}));
    EXPECT_EQ(a.pose().alpha, 1.0f);  // a state without an alpha track leaves it at 1
}

TEST_F(AnimatorTest, AFigureWalksWhileItsBoolHoldsWithoutRestartingTheState) {
    auto& a = te.engine.create_object("Passenger").add_component<ui::Animator>();
    a.add_bool("idle");
    a.add_bool("walking");
    a.add_state("idle", 2, true);
    a.add_state("walk", 1, true).offset = {{0, {0, 0, 0}}, {0.5f, {0, 0.1f, 0}}, {1, {0, 0, 0}}};
    // This condition holds on each frame of the walk, yet a transition from any state into the
    // state already playing must not fire again, or the walk would be stuck at time 0.
    a.add_transition({"", "walk", {{"walking", true}}});
    // "idle" stays true while the figure walks, so the second condition is what keeps the two
    // transitions from holding at once and pulling the figure back and forth.
    a.add_transition({"", "idle", {{"idle", true}, {"walking", false}}});

    a.set_bool("idle", true);
    a.advance(0.5f);
    EXPECT_EQ(a.current_state(), "idle");
    a.set_bool("walking", true);
    for (int frame = 0; frame < 3; ++frame) a.advance(0.25f);
    EXPECT_EQ(a.current_state(), "walk");
    EXPECT_NEAR(a.normalized_time(), 0.5f, 1e-6f);  // entered on the first frame, then two frames on
    EXPECT_NEAR(a.pose().offset.y, 0.1f, 1e-6f);    // the step's bob, for the renderer
    a.set_bool("walking", false);
    a.advance(0.25f);
    EXPECT_EQ(a.current_state(), "idle");
    // "idle" has no tracks, so its pose is the default one; nothing of the walk's offset may
    // linger after the change.
    EXPECT_EQ(a.pose(), ui::Pose{});
}

// Frames in which nothing changed look only at the transitions that wait for an exit time: after a few
// of them, whatever could let another transition fire must still be seen on the next frame.
TEST_F(AnimatorTest, AfterFramesWithoutAChangeTheNextChangeIsSeenAtOnce) {
    struct Case {
        const char* what;
        std::function<void(ui::Animator&)> act;
        float dt;
        const char* state;  // after the next frame
    };
    const auto nothing = [](ui::Animator&) {};
    // The idle state stands at 1.5 when a case acts. A step of 1.0 brings it to the exit time of
    // 2.5, while a step of 0.1 gives 1.6 and falls short, so in those rows the act itself must
    // have caused the change.
    const Case cases[] = {
        {"nothing: the exit time still comes", nothing, 1.0f, "gone"},
        {"a bool set", [](ui::Animator& a) { a.set_bool("go", true); }, 0.1f, "gone"},
        {"a trigger set", [](ui::Animator& a) { a.set_trigger("kick"); }, 0.1f, "kicked"},
        {"a transition added that holds", [](ui::Animator& a) { a.add_transition({"idle", "away", {{"home"}}}); },
         0.1f, "away"},
        {"a state played whose transition holds", [](ui::Animator& a) { a.play("away"); }, 0.1f, "gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& a = te.engine.create_object("Figure").add_component<ui::Animator>();
        a.add_bool("go");
        a.add_trigger("kick");
        // True from the start, so a transition on "home" holds as soon as it is added or its
        // source state is played, with no parameter changing.
        a.add_bool("home", true);
        a.add_state("idle", 1, true);
        a.add_state("gone", 1, true);
        a.add_state("kicked", 1, true);
        a.add_state("away", 1, true);
        a.add_transition({"idle", "gone", {{"go", true}}});
        a.add_transition({"", "kicked", {{"kick"}}});
        // An exit time above 1 counts loops: this one waits for two and a half plays of the 1 s
        // state.
        a.add_transition({"idle", "gone", {}, 2.5f});
        a.add_transition({"away", "gone", {{"home", true}}});
        // Three quiet frames come first, so that the act meets an animator already past the frames
        // in which something had changed.
        for (int frame = 0; frame < 3; ++frame) a.advance(0.5f);
        ASSERT_EQ(a.current_state(), "idle");
        c.act(a);
        a.advance(c.dt);
        EXPECT_EQ(a.current_state(), c.state);
    }
}

TEST_F(AnimatorTest, ParameterMistakesAreLoggedOnceAndIgnored) {
    auto& a = canvas().create_child("Panel").add_component<ui::Animator>();
    a.add_bool("back");
    a.add_bool("active", true);
    a.add_trigger("go");

    EXPECT_TRUE(a.has_bool("back"));
    EXPECT_FALSE(a.has_bool("go"));
    EXPECT_TRUE(a.has_trigger("go"));
    EXPECT_FALSE(a.has_bool("nope"));
    EXPECT_TRUE(a.get_bool("active"));

    struct Case {
        std::function<void(ui::Animator&)> act;
        const char* error;  // null: none
    };
    const Case cases[] = {
        {[](ui::Animator& x) { x.set_bool("back", true); }, nullptr},
        {[](ui::Animator& x) { x.set_trigger("go"); }, nullptr},
        {[](ui::Animator& x) { x.set_bool("nope", true); }, "no bool parameter \"nope\""},
        {[](ui::Animator& x) { x.get_bool("nope"); }, "no bool parameter \"nope\""},
        {[](ui::Animator& x) { x.set_bool("go", true); }, "\"go\" is a trigger, not a bool"},
        {[](ui::Animator& x) { x.set_trigger("back"); }, "\"back\" is a bool, not a trigger"},
        {[](ui::Animator& x) { x.reset_trigger("missing"); }, "no trigger parameter \"missing\""},
    };
    // Each call is made twice, and the message must still be there once.
    for (const Case& c : cases) {
        c.act(a);
        c.act(a);
        if (c.error) {
            EXPECT_EQ(logged_count(std::string("animator /Canvas/Panel: ") + c.error), 1u) << c.error;
        }
    }
    // Five cases fail but four lines are logged: setting and getting "nope" give the same message,
    // and it is not repeated for the second caller.
    EXPECT_EQ(log_lines(), 4u);
    // The failed calls of the wrong kind changed nothing: "back" and "go" keep what the first two
    // cases gave them.
    EXPECT_TRUE(a.get_bool("back"));
    EXPECT_TRUE(a.trigger_set("go"));
    a.reset_trigger("go");
    EXPECT_FALSE(a.trigger_set("go"));
}

TEST_F(AnimatorTest, TransitionsNamingWhatIsNotThereAreLoggedAndLeftOut) {
    auto& a = canvas().create_child("Door").add_component<ui::Animator>();
    a.add_bool("OpenDoor");
    a.add_state("closed", 1);
    a.add_state("open", 1);
    struct Case {
        ui::Transition t;
        const char* error;
    };
    // Each row breaks one rule: an unknown source, an unknown target, an unknown parameter, and a
    // transition with nothing to wait for. Parameter names must match in full, so "Open" does not
    // find "OpenDoor".
    const Case cases[] = {
        {{"shut", "open", {{"OpenDoor"}}}, "from \"shut\" to \"open\": no state \"shut\""},
        {{"", "ajar", {{"OpenDoor"}}}, "from \"any state\" to \"ajar\": no state \"ajar\""},
        {{"closed", "open", {{"Open"}}}, "from \"closed\" to \"open\": no parameter \"Open\""},
        {{"closed", "open"}, "from \"closed\" to \"open\": has neither a condition nor an exit time"},
    };
    for (const Case& c : cases) {
        a.add_transition(c.t);
        EXPECT_EQ(logged_count(std::string("animator /Canvas/Door: transition ") + c.error), 1u) << c.error;
    }
    EXPECT_TRUE(a.transitions().empty());
}

TEST_F(AnimatorTest, PlayFromATimeAndRebind) {
    core::GameObject& o = canvas().create_child("Fade");
    auto& a = o.add_component<ui::Animator>();
    a.add_bool("back");
    a.add_state("fadeScreen", 2).alpha = {{0, 1}, {1, 0}};
    a.add_state("hidden", 1).alpha = {{0, 0}};
    a.add_transition({"fadeScreen", "hidden", {}, 1.0f});

    struct Case {
        const char* state;
        int layer;
        float time;
        const char* now;      // state afterwards
        float now_time;
        float alpha;
        const char* error;    // null: none
    };
    // The pose is read right after play(), with no frame between. Layers -1 and 0 both reach the
    // single layer. A negative or NaN time starts at 0; the row at 0.9 comes before the NaN one so
    // that 0 cannot be a leftover. The last two rows are refused and must leave the state as the
    // NaN row left it, not at the 0.5 they ask for.
    const Case cases[] = {
        {"fadeScreen", -1, 0.5f, "fadeScreen", 0.5f, 0.5f, nullptr},
        {"fadeScreen", 0, 0.25f, "fadeScreen", 0.25f, 0.75f, nullptr},
        {"hidden", -1, 0, "hidden", 0, 0, nullptr},
        {"fadeScreen", -1, -3, "fadeScreen", 0, 1, nullptr},
        {"fadeScreen", -1, 0.9f, "fadeScreen", 0.9f, 0.1f, nullptr},
        {"fadeScreen", -1, std::nanf(""), "fadeScreen", 0, 1, nullptr},
        {"fadeScreen", 2, 0.5f, "fadeScreen", 0, 1, "has one layer (0); cannot play \"fadeScreen\" on layer 2"},
        {"fade", -1, 0.5f, "fadeScreen", 0, 1, "cannot play: no state \"fade\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " layer " << c.layer << " at " << c.time);
        a.play(c.state, c.layer, c.time);
        EXPECT_EQ(a.current_state(), c.now);
        EXPECT_NEAR(a.normalized_time(), c.now_time, 1e-6f);
        EXPECT_NEAR(a.pose().alpha, c.alpha, 1e-6f);
        if (c.error) {
            EXPECT_EQ(logged_count(std::string("animator /Canvas/Fade: ") + c.error), 1u);
        }
    }

    // rebind: the initial state at 0, parameters at their defaults.
    a.set_bool("back", true);
    a.play("hidden");
    a.rebind();
    EXPECT_EQ(a.current_state(), "fadeScreen");
    EXPECT_EQ(a.normalized_time(), 0.0f);
    EXPECT_FALSE(a.get_bool("back"));

    // The fade screen's cycle: disabled and rewound, it replays from its start when enabled again.
    a.advance(2.5f);
    // 2.5 s of a 2 s state is 1.25, past the exit time of 1.0; overshooting it in one long frame
    // still takes the transition.
    EXPECT_EQ(a.current_state(), "hidden");
    a.set_enabled(false);
    // play() works on a disabled animator, and enabling it afterwards must keep the state chosen
    // here.
    a.play("fadeScreen", -1, 0);
    a.set_enabled(true);
    EXPECT_EQ(a.current_state(), "fadeScreen");
    EXPECT_EQ(a.pose().alpha, 1.0f);
}

TEST_F(AnimatorTest, HidingResetsUnlessAskedToKeepTheState) {
    struct Case {
        bool keep;
        const char* state_after;
        bool back_after;
    };
    for (const Case c : {Case{false, "open", false}, Case{true, "close", true}}) {
        SCOPED_TRACE(c.keep ? "keeps its state" : "resets");
        core::GameObject& o = canvas().create_child("Settings");
        ui::Animator& a = panel_animator(o);
        a.keep_state_on_disable = c.keep;
        // Skips "open", whose exit time would otherwise have to pass before "back" could lead to
        // "close".
        a.play("idle");
        a.set_bool("back", true);
        a.advance(0.1f);
        ASSERT_EQ(a.current_state(), "close");
        o.set_active(false);
        o.set_active(true);
        EXPECT_EQ(a.current_state(), c.state_after);
        EXPECT_EQ(a.get_bool("back"), c.back_after);
    }

    // A parameter set while the object is hidden takes effect once it is shown.
    core::GameObject& page = canvas().create_child("Page");
    ui::Animator& a = panel_animator(page);
    page.set_active(false);
    // Both calls come after the hiding, so the reset has to happen when the object is hidden. A
    // reset on showing would wipe them and leave the panel in "open".
    a.play("idle");
    a.set_bool("back", true);
    page.set_active(true);
    a.advance(0);
    EXPECT_EQ(a.current_state(), "close");
}

TEST_F(AnimatorTest, AdvancesInTheFrameWithScaledOrUnscaledTime) {
    core::GameObject& o = canvas().create_child("Both");
    core::GameObject& p = canvas().create_child("Paused");
    for (core::GameObject* g : {&o, &p}) g->add_component<ui::Animator>().add_state("spin", 1.0f, true);
    ui::Animator& game_time = *o.get_component<ui::Animator>();
    ui::Animator& real_time = *p.get_component<ui::Animator>();
    real_time.unscaled_time = true;

    // Thirty frames move a 1 s state by 0.5, so the fixture's frame lasts a sixtieth of a second.
    te.frames(30);
    EXPECT_NEAR(game_time.normalized_time(), 0.5f, 1e-4f);
    EXPECT_NEAR(real_time.normalized_time(), 0.5f, 1e-4f);
    te.engine.time().set_time_scale(0);
    te.frames(30);
    EXPECT_NEAR(game_time.normalized_time(), 0.5f, 1e-4f);
    // Unscaled time runs on at scale 0, and the looping state reads 1.0 here instead of wrapping
    // to 0.
    EXPECT_NEAR(real_time.normalized_time(), 1.0f, 1e-4f);
    game_time.set_enabled(false);
    // The scale goes back to 1 first, so that the zero below comes from the disabling and not from
    // stopped time.
    te.engine.time().set_time_scale(1);
    te.frames(30);
    EXPECT_EQ(game_time.normalized_time(), 0.0f);  // disabled: reset, and not advancing
}

}  // namespace
