// The vehicle controller on flat ground: drive, steer, top speed, brake and reverse, disabled and
// kinematic, engine sound, lights, and the driving camera.

#include <cmath>

#include "platform/audio/source.h"
#include "platform/vehicle/driving_camera.h"
#include "platform/vehicle/lights.h"
#include "vehicle_fixture.h"

namespace {

using vehicle_testing::VehicleFixture;
using vehicle_testing::yaw_of;

// Adds a bus at the origin facing +z. The controller and body are looked up on it, so bus has to
// stay declared ahead of them.
struct ControllerTest : VehicleFixture {
    core::GameObject& bus = vehicle_testing::make_bus(t.engine, {0, 0, 0});
    vehicle::Controller& car = *bus.get_component<vehicle::Controller>();
    physics::Body& body = *bus.get_component<physics::Body>();
};

TEST_F(ControllerTest, StandsOnItsWheelsAndTakesItsMassFromTheTuning) {
    // The bus starts above its resting height and needs this time to come down onto its wheels.
    seconds(2);
    // make_bus never sets the body's mass, so a match means the controller wrote its tuning into
    // the body.
    EXPECT_EQ(body.mass, car.tuning.mass);
    EXPECT_EQ(car.wheels_on_ground(), 4);
    EXPECT_NEAR(car.speed(), 0, 0.2f);
    // Chassis box bottom (0.4 above the origin) stays clear of the ground.
    EXPECT_GT(bus.transform().position().y, 0.2f);
    // Measured at the bus's own height, so this checks sideways drift alone.
    EXPECT_LT(core::Vector3::distance(bus.transform().position(), {0, bus.transform().position().y, 0}), 0.05f);
}

// Bullet does not see a driver's input coming, so a bus never falls asleep while it waits.
TEST_F(ControllerTest, ParkedForLongItStaysAwakeAndDrivesOffAtOnce) {
    seconds(10);
    EXPECT_FALSE(body.sleeping());
    car.input.throttle = 1;
    seconds(1);
    EXPECT_GT(car.speed(), 5.0f);
}

TEST_F(ControllerTest, ThrottleDrivesForwardUpToTopSpeedAndSteeringRightTurnsRight) {
    // A lower top speed is reached within the 20 s. It also keeps the bus on the ground plate,
    // which ends 400 m from the origin: 20 s at 50 km/h is at most about 278 m.
    car.tuning.top_speed = 50;
    car.input.throttle = 1;
    seconds(20);
    EXPECT_GT(bus.transform().position().z, 100.0f);
    EXPECT_NEAR(bus.transform().position().x, 0.0f, 0.5f);
    EXPECT_GT(car.speed(), 47.0f);
    EXPECT_LE(car.speed(), 50.5f);

    car.input.steer = 1;
    seconds(3);
    // yaw_of grows from +z towards +x, which is to the right of a bus facing +z, so a right turn
    // gives a positive angle.
    EXPECT_GT(yaw_of(bus.transform()), 30.0f);
    EXPECT_GT(car.steer_angle(), 0.0f);
    EXPECT_EQ(car.wheels_on_ground(), 4);  // it did not tip over
}

TEST_F(ControllerTest, BrakeStopsAndHeldAtAStandstillReverses) {
    car.input.throttle = 1;
    seconds(5);
    // Clears the throttle as well, so that the brake is the one input left.
    car.input = {};
    car.input.brake = 1;
    int steps_to_stop = 0;
    // The cap of 500 steps ends the loop for a bus that never stops, and the check for under 400
    // steps, 8 s, then fails.
    while (car.speed() > 0.5f && steps_to_stop < 500) {
        steps(1);
        ++steps_to_stop;
    }
    EXPECT_LT(steps_to_stop, 400);
    const float stopped_z = bus.transform().position().z;
    // The brake is still held from above. With the bus at a standstill the same pedal now has to
    // drive it backwards, which shows as a negative speed and a falling z.
    seconds(8);
    EXPECT_LT(car.speed(), -5.0f);
    // reverse_top_speed is a positive figure, so it is negated to compare with the signed speed.
    EXPECT_GE(car.speed(), -car.tuning.reverse_top_speed - 0.5f);
    EXPECT_LT(bus.transform().position().z, stopped_z - 5);
}

TEST_F(ControllerTest, DisabledItIgnoresItsInputButStillStandsOnItsWheels) {
    car.input.throttle = 1;
    car.input.steer = 1;
    seconds(4);
    car.set_enabled(false);
    // One step lets the controller run once in its disabled state before the speed to compare
    // against is read.
    steps(1);
    const float at_release = car.speed();
    seconds(2);
    EXPECT_LT(car.speed(), at_release);  // coasting, though the throttle is still "held"
    EXPECT_NEAR(car.steer_angle(), 0.0f, 1e-4f);
    EXPECT_EQ(car.wheels_on_ground(), 4);
    EXPECT_GT(bus.transform().position().y, 0.2f);
    car.set_enabled(true);
    // Throttle and steering were never released, so the bus has to pull away again without any new
    // input.
    seconds(2);
    EXPECT_GT(car.speed(), 5.0f);
}

TEST_F(ControllerTest, MadeKinematicWhileDrivingItStopsDeadAndDrivesOnWhenReleased) {
    car.input.throttle = 1;
    seconds(4);
    body.is_kinematic = true;
    // The flag is written directly on the body, so one step passes for it to be taken up before
    // the held position is recorded.
    steps(1);
    const core::Vector3 held = bus.transform().position();
    seconds(3);
    EXPECT_EQ(bus.transform().position(), held);
    // The throttle stayed at 1 all along, so releasing the body is enough to make the bus drive
    // on.
    body.is_kinematic = false;
    seconds(3);
    EXPECT_GT(bus.transform().position().z, held.z + 3);
}

TEST_F(ControllerTest, EngineSoundFollowsTheRevsWithinItsSettings) {
    auto& source = bus.create_child("Engine").add_component<audio::Source>();
    car.engine_source = core::Ref<audio::Source>(source);
    steps(2);
    EXPECT_NEAR(source.pitch(), car.engine_sound.min_pitch, 0.05f);
    car.input.throttle = 1;
    seconds(10);
    EXPECT_GT(source.pitch(), 1.2f);
    EXPECT_LE(source.pitch(), car.engine_sound.max_pitch);

    // The pause panel's "silent" settings, written while paused with the controller switched off.
    t.engine.time().set_time_scale(0);
    car.set_enabled(false);
    // The setter must reach the source at the call itself: the two checks below run with no frame
    // in between, unlike the direct write to engine_sound further down.
    car.set_engine_sound({0, 0, 0, 0, 0});
    EXPECT_EQ(source.volume(), 0.0f);
    EXPECT_EQ(source.pitch(), 0.0f);
    car.set_enabled(true);
    car.engine_sound = {1, 1, 1, 0.75f, 1.75f};  // written directly: the next frame takes it up
    // Time is still scaled to 0 here, so this frame has to take up the new settings although no
    // game time passes.
    steps(1);
    EXPECT_EQ(source.volume(), 1.0f);
    // The bus was at speed when time stopped, so its pitch must lie above 0.75, the pitch that
    // goes with no revs.
    EXPECT_GT(source.pitch(), 0.75f);
    // With 0 as the second argument the levels come straight from the settings: idle volume from
    // the first, engine volume from the second and pitch from the fourth, giving 1, 0.2 and 0.75.
    const vehicle::SoundLevels idle = vehicle::sound_levels({1, 0.2f, 1, 0.75f, 1.75f}, 0);
    EXPECT_EQ(idle.idle_volume, 1.0f);
    EXPECT_EQ(idle.engine_volume, 0.2f);
    EXPECT_EQ(idle.engine_pitch, 0.75f);
}

TEST_F(ControllerTest, WithoutABodyItSaysSoOnce) {
    auto& lone = t.engine.create_object("Lone");
    lone.add_component<vehicle::Controller>();
    steps(2);
    EXPECT_TRUE(t.logged("vehicle: /Lone has a vehicle controller but no physics::Body; it cannot drive"));
}

TEST_F(ControllerTest, LightsShowTheirBeamsAndFollowTheirFlags) {
    auto& lights = bus.add_component<vehicle::Lights>();
    auto& low = bus.create_child("Low");
    auto& high = bus.create_child("High");
    lights.low_beam = {core::Ref<core::GameObject>(low)};
    lights.high_beam = {core::Ref<core::GameObject>(high)};
    // Both beam objects start out shown and neither flag has been set, so a single frame must hide
    // them.
    steps(1);
    EXPECT_FALSE(low.active_self());
    EXPECT_FALSE(high.active_self());
    // No step follows: the call itself has to switch the objects, where a flag written directly
    // waits for the next frame.
    lights.lights_on();
    EXPECT_TRUE(low.active_self());
    EXPECT_TRUE(high.active_self());
    lights.high_beam_on = false;  // written directly: taken up within the frame
    steps(1);
    EXPECT_TRUE(low.active_self());
    EXPECT_FALSE(high.active_self());
    lights.lights_off();
    EXPECT_FALSE(low.active_self());
}

TEST_F(ControllerTest, DrivingCameraFindsThePlayerAndFollowsBehindIt) {
    auto& cam = t.engine.create_object("Camera").add_component<vehicle::DrivingCamera>();
    // The target is left unset on purpose; one step has to be enough for the camera to find the
    // bus.
    steps(1);
    ASSERT_EQ(cam.target.get(), &bus);
    // Projects the camera's offset onto the bus's forward direction, so a camera 10 m behind gives
    // -10 whichever way the bus is facing.
    auto behind = [&] {
        const core::Transform& b = bus.transform();
        const core::Vector3 rel = cam.transform().position() - b.position();
        return core::Vector3::dot(rel, b.forward());
    };
    EXPECT_NEAR(behind(), -cam.distance, 0.1f);
    car.input.throttle = 1;
    car.input.steer = 0.5f;
    seconds(6);
    // Straightening up for 4 s lets the camera swing back in behind the bus after the turn, before
    // its place is measured.
    car.input.steer = 0;
    seconds(4);
    // It trails a little at speed (about speed / follow_speed), never closer than its distance.
    EXPECT_LT(behind(), -cam.distance + 0.5f);
    // Together with the check above, the camera may be up to 0.5 m nearer than its distance and up
    // to 5 m further back.
    EXPECT_GT(behind(), -cam.distance - 5.0f);
    EXPECT_NEAR(cam.transform().position().y - bus.transform().position().y, cam.height, 0.5f);
    // It looks at the bus.
    const core::Vector3 to_bus = (bus.transform().position() - cam.transform().position()).normalized();
    // A dot product of 0.97 between unit vectors allows about 14 degrees off the line to the bus.
    EXPECT_GT(core::Vector3::dot(cam.transform().forward(), to_bus), 0.97f);

    bus.transform().set_position({500, 0.75f, 500});  // a teleport: the camera jumps with it
    steps(2);
    // The camera sits distance back and height up, so the straight line to the bus cannot be
    // longer than the two added together; 1 m is slack.
    EXPECT_LT(core::Vector3::distance(cam.transform().position(), bus.transform().position()), cam.distance + cam.height + 1);
}

}  // namespace
