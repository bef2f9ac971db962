/*
 * Builds the world that the vehicle tests run in and moves it on in fixed steps. The fixture
 * creates the engine, adds physics, registers the types and lays the ground before a derived
 * fixture's members are built, so those can call make_bus at once. Nothing moves until steps or
 * seconds runs frames, so a changed input or flag usually needs at least one step before its
 * effect is read.
 */
#pragma once
// A flat test ground with a physics world, and a bus: body, box collider and vehicle controller.

#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/world.h"
#include "platform/vehicle/ai_driver.h"
#include "platform/vehicle/controller.h"
#include "platform/vehicle/vehicle_types.h"
#include "support/test_engine.h"

namespace vehicle_testing {

inline core::GameObject& make_ground(core::Engine& engine, float size = 800) {
    auto& g = engine.create_object("Ground");
    // The plate is 1 m thick, so with its centre at -0.5 its top face lies at y 0.
    g.transform().set_position({0, -0.5f, 0});
    g.add_component<physics::BoxCollider>().size = {size, 1, size};
    return g;
}

// A bus standing on the ground at `at`, facing `yaw` degrees (0 is +z).
inline core::GameObject& make_bus(core::Engine& engine, core::Vector3 at, float yaw = 0, const char* name = "Bus") {
    auto& bus = engine.create_object(name);
    bus.set_tag("Player");
    bus.transform().set_position_and_rotation(at + core::Vector3{0, 0.75f, 0}, core::Quaternion::euler(0, yaw, 0));
    bus.add_component<physics::Body>();
    auto& box = bus.add_component<physics::BoxCollider>();
    box.size = {2.5f, 2.0f, 10};
    box.center = {0, 1.4f, 0};
    bus.add_component<vehicle::Controller>();
    return bus;
}

struct VehicleFixture : ::testing::Test {
    testing_support::TestEngine t;
    physics::World& world = t.engine.add_module<physics::World>();

    VehicleFixture() {
        physics::register_physics_types(t.engine.registry());
        vehicle::register_vehicle_types(t.engine.registry());
        make_ground(t.engine);
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) t.engine.frame(core::Time::kFixedStep);
    }
    // 50 steps make a second. Adding 0.5 before the cut to int rounds to the nearest step, so a
    // product that lands just under a whole number does not lose one.
    void seconds(float s) { steps(int(s * 50 + 0.5f)); }
};

// Heading in degrees: 0 along +z, 90 along +x, -90 along -x, with a jump between 180 and -180 when
// facing -z.
inline float yaw_of(const core::Transform& t) {
    const core::Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

}  // namespace vehicle_testing
