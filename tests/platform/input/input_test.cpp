/*
 * Feeds raw touch, key, mouse, gamepad and screen reports into the input state and reads back what
 * a game would see in that frame. begin_frame opens each frame: it drops presses, releases,
 * deltas, text and finished touches, while held keys and positions carry over. Reports made after
 * it add up until the next one, so the order of begin_frame, reports and reads matters in each
 * test. Faulty reports are ignored or mended and leave a record in the log, which the tests read
 * through a memory sink.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "platform/services/log.h"

namespace {

using core::Vector2;
using input::Input;
using input::Key;
using input::TouchPhase;

// Members are initialised in the order they are declared, and the input object uses the two above
// it. The comma expression attaches the sink first and then hands over the log, so messages are
// caught from the start.
struct Fixture {
    services::Log log;
    std::shared_ptr<services::MemorySink> sink = std::make_shared<services::MemorySink>();
    Input in{(log.add_sink(sink), log)};
};

TEST(Input, ATouchGoesThroughItsPhasesFrameByFrame) {
    Fixture f;
    struct Step {
        const char* what;
        std::function<void(Input&)> feed;
        std::size_t count;
        TouchPhase phase;
        Vector2 position, delta;
    };
    // The rows are one touch's life and not separate cases: each starts from where the row before
    // left it. Delta is measured from the position at the start of the frame, so 10,10 to 20,12 to
    // 30,15 gives 20,5 and not the last move's 10,3.
    const Step steps[] = {
        {"down", [](Input& i) { i.touch_down(7, {10, 10}); }, 1, TouchPhase::Began, {10, 10}, {0, 0}},
        {"two moves add up", [](Input& i) { i.touch_move(7, {20, 12}), i.touch_move(7, {30, 15}); }, 1, TouchPhase::Moved, {30, 15}, {20, 5}},
        {"still", [](Input&) {}, 1, TouchPhase::Stationary, {30, 15}, {0, 0}},
        {"up", [](Input& i) { i.touch_up(7, {35, 15}); }, 1, TouchPhase::Ended, {35, 15}, {5, 0}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        f.in.begin_frame();
        s.feed(f.in);
        ASSERT_EQ(f.in.touch_count(), s.count);
        const input::Touch* t = f.in.touch(0);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->id, 7);
        EXPECT_EQ(t->phase, s.phase);
        EXPECT_EQ(t->position, s.position);
        EXPECT_EQ(t->delta, s.delta);
    }
    // A lifted touch stays readable as Ended for the rest of its frame; the next begin_frame
    // removes it.
    f.in.begin_frame();
    EXPECT_EQ(f.in.touch_count(), 0u);
    EXPECT_EQ(f.in.touch(0), nullptr);
    EXPECT_TRUE(f.sink->records().empty());
}

TEST(Input, TouchesWithinOneFrameAndFaultyReports) {
    Fixture f;
    f.in.begin_frame();
    f.in.touch_down(1, {0, 0});
    f.in.touch_move(1, {4, 0});  // began and moved: still Began, movement kept
    f.in.touch_down(2, {50, 50});
    f.in.touch_up(2, {50, 50});  // a tap inside one frame ends
    ASSERT_EQ(f.in.touch_count(), 2u);
    EXPECT_EQ(f.in.touch(0)->phase, TouchPhase::Began);
    EXPECT_EQ(f.in.touch(0)->delta, (Vector2{4, 0}));
    EXPECT_EQ(f.in.touch(1)->phase, TouchPhase::Ended);

    f.in.begin_frame();
    // Touch 9 was never down, so its move and its lift add no touch and log one record each. Touch
    // 1 is still down from the frame before; its second down logs the third record and moves it to
    // 8,0, where the cancel then finds it.
    f.in.touch_move(9, {1, 1});
    f.in.touch_up(9, {1, 1});
    f.in.touch_down(1, {8, 0});  // the window system lost the lift
    f.in.touch_cancel(1);
    ASSERT_EQ(f.in.touch_count(), 1u);
    EXPECT_EQ(f.in.touch(0)->phase, TouchPhase::Canceled);
    EXPECT_EQ(f.in.touch(0)->position, (Vector2{8, 0}));
    ASSERT_EQ(f.sink->records().size(), 3u);
    EXPECT_EQ(f.sink->records()[0].text, "input: touch 9 moved but is not down");
    EXPECT_EQ(f.sink->records()[2].text, "input: touch 1 went down twice; taken as a move");
    f.in.begin_frame();
    EXPECT_EQ(f.in.touch_count(), 0u);
}

TEST(Input, KeysAndButtonsAreHeldPressedAndReleasedByFrame) {
    Fixture f;
    f.in.begin_frame();
    f.in.set_key(Key::W, true);
    f.in.set_key(Key::Space, true);
    f.in.set_key(Key::Space, false);  // pressed and released inside one frame
    f.in.set_mouse_button(input::MouseButton::Left, true);
    // The press and release marks are kept apart from the held state. That is how Space can count
    // as pressed and released in this frame while no longer being held.
    EXPECT_TRUE(f.in.key(Key::W) && f.in.key_pressed(Key::W));
    EXPECT_TRUE(f.in.key_pressed(Key::Space) && f.in.key_released(Key::Space) && !f.in.key(Key::Space));
    EXPECT_TRUE(f.in.mouse_button_pressed(input::MouseButton::Left));

    f.in.begin_frame();
    // The key is already down, so a repeated report must not count as a new press.
    f.in.set_key(Key::W, true);  // key repeat
    EXPECT_TRUE(f.in.key(Key::W));
    EXPECT_FALSE(f.in.key_pressed(Key::W));
    EXPECT_FALSE(f.in.key_released(Key::Space));
    EXPECT_TRUE(f.in.mouse_button(input::MouseButton::Left));
    EXPECT_FALSE(f.in.mouse_button_pressed(input::MouseButton::Left));

    f.in.begin_frame();
    f.in.set_key(Key::W, false);
    EXPECT_TRUE(f.in.key_released(Key::W));
    EXPECT_FALSE(f.in.key(Key::W));

    // Each key's name must lead back to that same key, so two keys sharing a name would fail here.
    for (std::size_t k = 0; k < std::size_t(Key::Count); ++k)
        EXPECT_EQ(input::key_from_name(input::key_name(Key(k))), Key(k)) << input::key_name(Key(k));
    EXPECT_EQ(input::key_from_name("Hyper"), std::nullopt);
}

TEST(Input, MouseMovementAndTextLastOneFrame) {
    Fixture f;
    f.in.begin_frame();
    f.in.set_mouse_position({100, 100});
    f.in.begin_frame();
    // As with touches, delta runs from the position at the start of the frame: 100,100 to 120,95
    // is 20,-5, whatever lies between.
    f.in.set_mouse_position({110, 90});
    f.in.set_mouse_position({120, 95});
    f.in.add_text("Ana");
    EXPECT_EQ(f.in.mouse_delta(), (Vector2{20, -5}));
    EXPECT_EQ(f.in.text(), "Ana");
    f.in.begin_frame();
    EXPECT_EQ(f.in.mouse_delta(), (Vector2{0, 0}));
    EXPECT_EQ(f.in.mouse_position(), (Vector2{120, 95}));
    EXPECT_EQ(f.in.text(), "");
}

TEST(Input, GamepadAxesStayInRangeAndScreenSizeStaysUsable) {
    Fixture f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        input::GamepadAxis axis;
        float given, kept;
    };
    // Steer is held to -1..1, throttle and brake to 0..1. NaN becomes 0; a plain clamp by
    // comparisons could let it through.
    const Case cases[] = {
        {input::GamepadAxis::Steer, -0.5f, -0.5f}, {input::GamepadAxis::Steer, -3.0f, -1.0f},
        {input::GamepadAxis::Steer, 2.0f, 1.0f},   {input::GamepadAxis::Throttle, -0.2f, 0.0f},
        {input::GamepadAxis::Brake, 1.5f, 1.0f},   {input::GamepadAxis::Throttle, nan, 0.0f},
    };
    f.in.set_gamepad_connected(true);
    for (const Case& c : cases) {
        f.in.set_axis(c.axis, c.given);
        EXPECT_EQ(f.in.axis(c.axis), c.kept) << "given " << c.given;
    }
    f.in.set_gamepad_button(input::GamepadButton::South, true);
    EXPECT_TRUE(f.in.gamepad_button_pressed(input::GamepadButton::South));
    f.in.set_axis(input::GamepadAxis::Steer, 0.7f);
    f.in.set_gamepad_connected(false);  // a pad pulled out mid-turn must not keep steering
    EXPECT_EQ(f.in.axis(input::GamepadAxis::Steer), 0.0f);
    EXPECT_FALSE(f.in.gamepad_button(input::GamepadButton::South));

    f.in.set_screen_size(1000, 500);
    // One bad dimension refuses the whole pair, so the good height of 500 is not taken on its own
    // either.
    f.in.set_screen_size(0, 500);
    EXPECT_EQ(f.in.screen_width(), 1000);
    EXPECT_EQ(f.in.screen_height(), 500);
    // A single record also shows that the axis values put back into range above were not logged.
    ASSERT_EQ(f.sink->records().size(), 1u);
    EXPECT_EQ(f.sink->records()[0].text, "input: screen size 0 x 500 ignored; keeping 1000 x 500");
    EXPECT_EQ(f.in.tilt(), (core::Vector3{0, 0, -1}));
}

}  // namespace
