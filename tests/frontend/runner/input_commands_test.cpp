// key, touch, print-pose and expect-near: a script plays through the player's input layer as the window
// does (keys held across frames, Esc pausing and resuming, touches on hold buttons and on the world),
// and sees where things are.

#include <gtest/gtest.h>

#include <sstream>

#include "frontend/runner/module_commands.h"
#include "frontend/runner/runner.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_types.h"
#include "platform/vehicle/controls.h"
#include "support/test_engine.h"

namespace {

// Reads the keys every frame, as a driver does, and stands for the panels' controller.
struct Pedals : core::Component {
    // Counted in frames: a key held over four updates adds 4 to up_held, while up_pressed and
    // up_released grow just in the frame where the key changes.
    int up_held = 0, up_pressed = 0, up_released = 0;
    // Returns to 0 when downs and ups balance, so a test that ends on 0 must also look at it while
    // the finger is down.
    int gas = 0;  // the hold button: +1 down, -1 up
    // One entry per touch per frame, in the order the input lists them; two fingers down add two
    // entries in one update.
    std::vector<input::TouchPhase> world_touches;
    core::Ref<core::GameObject> hud, pause_panel;

    void update() override {
        const auto& in = engine().service<input::Input>();
        up_held += in.key(input::Key::Up);
        up_pressed += in.key_pressed(input::Key::Up);
        up_released += in.key_released(input::Key::Up);
        for (const input::Touch& t : in.touches()) world_touches.push_back(t.phase);
    }
    void gas_down() { ++gas; }
    void gas_up() { --gas; }
    // Swaps the two panels and stops game time. The resume handler below undoes the three steps,
    // and both need hud and pause_panel set beforehand.
    void paused_btn_pressed() {
        hud->set_active(false);
        pause_panel->set_active(true);
        engine().time().set_time_scale(0);
    }
    void resume_btn_pressed() {
        hud->set_active(true);
        pause_panel->set_active(false);
        engine().time().set_time_scale(1);
    }
};

// Plays scripts through a real input service into a small canvas with a hold pedal, a pause button
// and a resume button, all bound to one Pedals component. SetUp registers the types, provides the
// input and control settings, loads the scene and then builds the runner with the input and pose
// commands. A script line changes the input, the event system and Pedals react, and the test reads
// Pedals, the input or the printed text.
struct InputCommandsTest : ::testing::Test {
    services::Log service_log;
    // The input takes the log declared above it, and both are declared before the engine, so they
    // are destroyed after it. The tests also read this object directly to see what a script did.
    input::Input input{service_log};
    vehicle::ControlSettings controls;
    testing_support::TestEngine t;
    std::ostringstream out;
    std::unique_ptr<frontend::Runner> runner;
    Pedals* pedals = nullptr;

    void SetUp() override {
        ui::register_ui_types(t.engine.registry());
        // The bindings in the scene name these methods by string, so the names here and in
        // push_back or bind must match.
        t.engine.registry()
            .add<Pedals>("Pedals")
            .method("gas_down", &Pedals::gas_down)
            .method("gas_up", &Pedals::gas_up)
            .method("paused_btn_pressed", &Pedals::paused_btn_pressed)
            .method("resume_btn_pressed", &Pedals::resume_btn_pressed);
        t.engine.provide(input);
        t.engine.provide(controls);
        t.engine.add_module<ui::EventSystem>(t.engine);
        t.load([this](core::Scene& s) {
            auto& canvas = s.create("Canvas");
            canvas.add_component<ui::Canvas>();
            pedals = &canvas.add_component<Pedals>();
            const core::Ref<core::Component> target(pedals);
            // Makes a 100 by 100 pixel image whose top-left corner is at the given point. The
            // scripts' touches depend on these places: 1150 600 is the middle of the pedal at 1100
            // 550, 1200 60 is on the pause button at 1160 20, and 400 300 is on none of them.
            auto element = [](core::GameObject& parent, std::string name, ui::Vector2 at) -> core::GameObject& {
                auto& o = parent.create_child(std::move(name));
                o.add_component<ui::RectTransform>().set_fixed({0, 0}, at, {100, 100});
                o.add_component<ui::Image>();
                return o;
            };
            auto& hud = canvas.create_child("HUD");
            auto& gas = element(hud, "Gas Pedal", {1100, 550}).add_component<ui::PointerListener>();
            // The pedal listens to down and up separately, since it acts while held; the other two
            // are buttons and act on a click.
            gas.down_bindings.push_back({target, "gas_down", {}});
            gas.up_bindings.push_back({target, "gas_up", {}});
            element(hud, "Pause Button", {1160, 20}).add_component<ui::Button>().bind(target, "paused_btn_pressed");
            auto& panel = canvas.create_child("Pause Panel");
            // Starts hidden, as the game is running. Pause and resume then keep exactly one of HUD
            // and Pause Panel active.
            panel.set_active(false);
            element(panel, "Resume Button", {590, 310}).add_component<ui::Button>().bind(target, "resume_btn_pressed");
            pedals->hud = &hud;
            pedals->pause_panel = &panel;

            auto& bus = s.create("Bus");
            bus.transform().set_position_and_rotation({2.5f, 0.75f, -140}, core::Quaternion::euler(0, 90, 0));
        });
        runner = std::make_unique<frontend::Runner>(t.engine, out);
        frontend::add_input_commands(*runner);
        frontend::add_pose_commands(*runner);
    }

    int run(std::string_view script) {
        // Drops the text of the run before, so a test compares one run's output. Fingers and keys
        // still down are not let go between runs.
        out.str("");
        return runner->run(script, "in.busscript").exit_code();
    }
};

TEST_F(InputCommandsTest, AKeyIsHeldFromDownToUpAndPressedOnce) {
    ASSERT_EQ(run("key Up down\nframes 3\nkey Up down\nframes 1\nkey Up up\nframes 2\n"), 0) << out.str();
    // Three frames before the repeated down and one after it make 4. The key lines add nothing, so
    // pressing a key runs no frame of its own.
    EXPECT_EQ(pedals->up_held, 4);
    EXPECT_EQ(pedals->up_pressed, 1);  // a second down while held is no new press
    EXPECT_EQ(pedals->up_released, 1);
}

TEST_F(InputCommandsTest, EscPausesAndEscAgainResumes) {
    // No frames line stands between the press and the first check, so the pause is in effect as
    // soon as the key lines are done. If the repeated down counted as a press, it would pause
    // again and the time scale would end at 0 instead of 1.
    EXPECT_EQ(run("key Escape down\nkey Escape up\nexpect-timescale 0\nexpect-active \"/Canvas/Pause Panel\"\n"
                  "key Escape down\nframes 1\n"
                  "key Escape down\n"  // still held: no second press
                  "key Escape up\nexpect-timescale 1\nexpect-active /Canvas/HUD\nexpect-inactive \"/Canvas/Pause Panel\"\n"),
              0)
        << out.str();
}

TEST_F(InputCommandsTest, TouchesPressHoldButtonsAndReachTheWorldOutsideTheUi) {
    // Finger 0 holds the pedal throughout, while finger 1, named by the last argument, goes down,
    // moves and lifts on the empty part of the screen. Without that argument a touch is finger 0.
    ASSERT_EQ(run("touch 1150 600 down\nframes 2\n"
                  "touch 400 300 down 1\nframes 1\ntouch 420 300 move 1\nframes 1\ntouch 420 300 up 1\nframes 1\n"
                  "touch 1150 600 up\nframes 1\n"),
              0)
        << out.str();
    // The pedal's down and up were paired, and the second finger did not disturb them. That it was
    // really pressed is shown by the 1 further down.
    EXPECT_EQ(pedals->gas, 0);
    using P = input::TouchPhase;
    // Both fingers reach the game's touches, the button's one too (as on a phone).
    EXPECT_EQ(pedals->world_touches, (std::vector<P>{P::Began, P::Stationary, P::Stationary, P::Began, P::Stationary, P::Moved,
                                      P::Stationary, P::Ended, P::Ended}));
    // Held, the pedal is down; pressed and let go on the pause button, it clicks.
    ASSERT_EQ(run("touch 1150 600 down\nframes 1\n"), 0);
    // The finger stays down when this run ends, and the next run lifts it.
    EXPECT_EQ(pedals->gas, 1);
    ASSERT_EQ(run("touch 1150 600 up\ntouch 1200 60 down 3\ntouch 1200 60 up 3\nexpect-timescale 0\n"), 0) << out.str();
    EXPECT_EQ(pedals->gas, 0);
    // Touches reach the game in pixels from the bottom-left.
    ASSERT_EQ(run("frames 1\ntouch 400 300 down\n"), 0);
    // Stops the test here if finger 0 is not down, as the next line reads through the pointer.
    ASSERT_NE(input.find_touch(0), nullptr);
    // Scripts count y from the top and the game from the bottom: on a screen 720 high, 720 - 300 =
    // 420.
    EXPECT_EQ(input.find_touch(0)->position, (core::Vector2{400, 420}));
}

TEST_F(InputCommandsTest, PrintPoseAndExpectNearSeeWhereAnObjectIs) {
    // The bus is at z -140 and the point at -130, exactly 10 m away. A limit of 10 holds, so the
    // limit itself counts as near, and 9 fails.
    ASSERT_EQ(run("print-pose /Bus\nprint-pose /Gone\nexpect-near /Bus 2.5 0.75 -130 10\nexpect-near /Bus 2.5 0.75 -130 9\n"
                  "expect-near /Gone 0 0 0 1\n"),
              1);
    // print-pose gives x, y, z and the heading in degrees. A missing object is an answer for
    // print-pose but a failure for expect-near, hence 2 failed and not 3.
    EXPECT_EQ(out.str(),
              "/Bus = 2.50 0.75 -140.00 90.00\n"
              "/Gone = none (no object at /Gone)\n"
              "in.busscript:4: expected /Bus within 9 m of 2.50 0.75 -130.00, got 2.50 0.75 -140.00 (10.00 m away)\n"
              "in.busscript:5: expected /Gone within 1 m of 0.00 0.00 0.00, got no object at /Gone\n"
              "1 passed, 2 failed\n");
}

TEST_F(InputCommandsTest, BadInputLinesAreScriptErrors) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"key Throttle down", "key: unknown key \"Throttle\""},
        {"key Up pressed", "key: expected down or up, got \"pressed\""},
        {"touch 10 10 tap", "touch: expected down, up or move, got \"tap\""},
        {"touch 10 10 down 10", "touch: expected a finger from 0 to 9, got 10"},
        {"touch 10 10 up", "touch: finger 0 is not down"},
        {"touch 10 10 move 2", "touch: finger 2 is not down"},
        {"touch 10 10 down\ntouch 20 20 down", "touch: finger 0 is already down"},
        {"touch x 10 down", "touch: expected a number, got \"x\""},
        {"expect-near /Bus 0 0 0 -1", "expect-near: expected 0 or more metres, got -1"},
    };
    // Fingers outlast a run that stops on an error. The case with two downs leaves finger 0 held,
    // so the loop lifts it after each case; for the others that lift is itself a script error, and
    // its result is ignored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(run(c.line), 2);
        EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
        run("touch 10 10 up");  // lets go of a finger left down
    }
}

}  // namespace
