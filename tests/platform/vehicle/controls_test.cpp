// The player's controls: the chosen scheme, the on-screen controls under each scheme, keyboard and
// gamepad on top, and the player driver feeding its controller.

#include "platform/input/input.h"
#include "platform/vehicle/controls.h"
#include "vehicle_fixture.h"

namespace {

using vehicle::ControlScheme;
using vehicle::DriverInput;

// Services outlive the engine they are provided on, so they come first.
struct ControlServices {
    // keys is constructed from this log, so the log has to be declared ahead of it.
    services::Log input_log;
    vehicle::ControlSettings settings;
    input::Input keys{input_log};
};

// Base classes are built in the order listed and destroyed in reverse. With the two swapped, the
// services would be gone while the engine they were provided to still existed.
struct ControlsTest : ControlServices, vehicle_testing::VehicleFixture {
    core::GameObject& hud = t.engine.create_object("Controls");
    vehicle::MobileControls* mobile = nullptr;

    ControlsTest() {
        t.engine.provide(settings);
        t.engine.provide(keys);
        // Added in the constructor body, not as a member initialiser, so that both services are
        // already provided when the component comes to life.
        mobile = &hud.add_component<vehicle::MobileControls>();
    }
};

TEST_F(ControlsTest, SchemesAreSelectedByNumberAndOthersChangeNothing) {
    // 0 comes last so that selecting it is a real change from 2, not a match with a scheme that
    // was already set.
    const std::pair<int, ControlScheme> valid[] = {
        {1, ControlScheme::SteeringWheel}, {2, ControlScheme::Tilt}, {0, ControlScheme::TouchButtons}};
    for (auto [number, scheme] : valid) {
        EXPECT_TRUE(settings.select(number));
        EXPECT_EQ(settings.scheme(), scheme);
    }
    // Starting from 1 makes a bad number that fell back to 0 show up, as the scheme must still be
    // SteeringWheel afterwards.
    settings.select(1);
    for (int bad : {-1, 3, 99}) {
        EXPECT_FALSE(settings.select(bad));
        EXPECT_EQ(settings.scheme(), ControlScheme::SteeringWheel);
    }
}

TEST_F(ControlsTest, EachSchemeSteersFromItsOwnControlAndThePedalsAlwaysWork) {
    // Nothing here hands mobile to the settings: the component has to register itself on being
    // added.
    ASSERT_EQ(settings.mobile(), mobile);
    // Button, wheel and tilt are all held at once with different values, so the steer that comes
    // back tells which control was read: -1, 0.5 or 0.625.
    mobile->gas_down();
    mobile->left_down();
    mobile->set_wheel(0.5f);
    keys.set_tilt({0.3f, 0, -0.9f});
    vehicle::PlayerDriver& player = hud.add_component<vehicle::PlayerDriver>();

    struct Case {
        ControlScheme scheme;
        float steer;
    };
    // Tilt: (0.3 - 0.05 dead zone) x 2.5 sensitivity.
    for (const Case& c : {Case{ControlScheme::TouchButtons, -1}, Case{ControlScheme::SteeringWheel, 0.5f},
                          Case{ControlScheme::Tilt, 0.625f}}) {
        settings.set_scheme(c.scheme);
        const DriverInput in = player.read();
        EXPECT_FLOAT_EQ(in.steer, c.steer) << int(c.scheme);
        EXPECT_EQ(in.throttle, 1.0f);
        EXPECT_EQ(in.brake, 0.0f);
    }
    // A wheel position beyond the range is clamped to 1 when it is set.
    mobile->set_wheel(7);
    EXPECT_EQ(mobile->wheel(), 1.0f);
}

TEST_F(ControlsTest, KeyboardAndGamepadWorkOnTopOfEveryScheme) {
    auto& player = hud.add_component<vehicle::PlayerDriver>();
    // Both on-screen steering controls are held hard left, so the right key has to replace their
    // -1 with +1; adding the two would give 0.
    mobile->set_wheel(-1);
    mobile->left_down();
    for (int scheme : {0, 1, 2}) {
        settings.select(scheme);
        keys.set_key(input::Key::D, true);
        keys.set_key(input::Key::Down, true);
        DriverInput in = player.read();
        EXPECT_EQ(in.steer, 1.0f) << scheme;
        EXPECT_EQ(in.brake, 1.0f);
        // The keys are let go before the gamepad's turn, so that the values read next can be put
        // down to the pad.
        keys.set_key(input::Key::D, false);
        keys.set_key(input::Key::Down, false);

        keys.set_gamepad_connected(true);
        keys.set_axis(input::GamepadAxis::Steer, 0.4f);
        keys.set_axis(input::GamepadAxis::Throttle, 0.7f);
        keys.set_gamepad_button(input::GamepadButton::South, true);
        in = player.read();
        EXPECT_FLOAT_EQ(in.steer, 0.4f);
        EXPECT_FLOAT_EQ(in.throttle, 0.7f);
        EXPECT_TRUE(in.handbrake);
        // The axes and the button keep their values, so it is the disconnect that takes the pad
        // out of the next round's keyboard check.
        keys.set_gamepad_connected(false);
    }
}

// The keys stand in for a finger on the screen's pedals: with none shown (a level's intro panel) the
// bus must not roll away under the panel.
TEST_F(ControlsTest, KeysAndGamepadDriveOnlyWhileTheControlsAreShown) {
    // The driver sits on an object of its own, so hiding the controls does not switch off the
    // driver as well.
    auto& player = t.engine.create_object("Driver").add_component<vehicle::PlayerDriver>();
    keys.set_key(input::Key::Up, true);
    keys.set_key(input::Key::Right, true);
    keys.set_gamepad_connected(true);
    keys.set_gamepad_button(input::GamepadButton::South, true);

    hud.set_active(false);
    DriverInput in = player.read();
    EXPECT_EQ(in.throttle, 0.0f);
    EXPECT_EQ(in.steer, 0.0f);
    EXPECT_FALSE(in.handbrake);

    // The keys and the button are still held from before, so they count again without a new press.
    hud.set_active(true);
    in = player.read();
    EXPECT_EQ(in.throttle, 1.0f);
    EXPECT_EQ(in.steer, 1.0f);
    EXPECT_TRUE(in.handbrake);
}

TEST_F(ControlsTest, HiddenControlsLetGoAndNoLongerCount) {
    mobile->gas_down();
    mobile->handbrake_down();
    // Neither pedal is released first: hiding the controls must do it, or the gas would still be
    // on when they are shown again.
    hud.set_active(false);
    EXPECT_EQ(settings.mobile(), nullptr);
    hud.set_active(true);
    ASSERT_EQ(settings.mobile(), mobile);
    const DriverInput in = mobile->read(ControlScheme::TouchButtons, 0);
    EXPECT_EQ(in.throttle, 0.0f);
    EXPECT_FALSE(in.handbrake);
}

TEST_F(ControlsTest, ThePlayerDriverDrivesTheBusFromAButtonBoundByName) {
    auto& bus = vehicle_testing::make_bus(t.engine, {0, 0, 0});
    bus.add_component<vehicle::PlayerDriver>();
    // The pedal methods are found by name through the type registry and called on the component,
    // in place of a direct C++ call.
    const core::TypeInfo* type = t.engine.registry().type_of(*mobile);
    ASSERT_NE(type, nullptr);
    type->find_method("gas_down")->call(*mobile, {});
    seconds(3);
    EXPECT_GT(bus.get_component<vehicle::Controller>()->speed(), 10.0f);
    type->find_method("gas_up")->call(*mobile, {});
    // The driver passes the pedals on during a frame, so the released gas reaches the controller
    // one step later.
    steps(1);
    EXPECT_EQ(bus.get_component<vehicle::Controller>()->input.throttle, 0.0f);
}

// The driver keeps to its object's controller: one destroyed is left alone, one added later is driven.
TEST_F(ControlsTest, ThePlayerDriverDrivesWhicheverControllerItsObjectHasNow) {
    auto& bus = vehicle_testing::make_bus(t.engine, {0, 0, 0});
    bus.add_component<vehicle::PlayerDriver>();
    mobile->gas_down();
    steps(1);
    t.engine.destroy(*bus.get_component<vehicle::Controller>());
    // The driver runs here with no controller on its object and must get through it, before a new
    // one is added with the gas still held.
    steps(2);
    auto& next = bus.add_component<vehicle::Controller>();
    steps(1);
    EXPECT_EQ(next.input.throttle, 1.0f);
}

// A copy of a bus on the road drives its own controller, not its original's.
TEST_F(ControlsTest, ACopyOfARunningBusDrivesItsOwnController) {
    auto& bus = vehicle_testing::make_bus(t.engine, {0, 0, 0});
    bus.add_component<vehicle::PlayerDriver>();
    mobile->gas_down();
    steps(2);
    auto& copy = t.engine.instantiate(bus, {30, 0, 0}, core::Quaternion::identity());
    steps(1);
    auto* own = copy.get_component<vehicle::Controller>();
    // The original was copied with its gas on, so the copy's input may already hold throttle 1.
    // Clearing it means that the 1 read after the next step was written by the copy's own driver.
    own->input = vehicle::DriverInput{};
    steps(1);
    EXPECT_EQ(own->input.throttle, 1.0f);
}

}  // namespace
