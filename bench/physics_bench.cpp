// One physics step of a test level: two AI-driven buses on a course, 60 other bodies (40 loose props
// and 20 kinematic cars driven by position) and 40 trigger volumes, some of them on the buses' way.
// Goal: at most 0.5 ms a step.

#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/world.h"
#include "platform/vehicle/ai_driver.h"
#include "platform/vehicle/controller.h"

namespace {

// Drives its kinematic body round a circle by position, as the ambient traffic does.
struct Circler : core::Component {
    core::Vector3 centre;
    float radius = 10, angle = 0, rate = 0.3f;
    void fixed_update() override {
        angle += rate * core::Time::kFixedStep;
        transform().set_position_and_rotation(centre + core::Vector3{std::sin(angle), 0, std::cos(angle)} * radius,
                                              core::Quaternion::euler(0, angle * 57.2958f + 90, 0));
    }
};

struct Counter : core::Component {
    int events = 0;
    void on_trigger_enter(const core::Collision&) override { ++events; }
    void on_trigger_stay(const core::Collision&) override { ++events; }
    void on_trigger_exit(const core::Collision&) override { ++events; }
};

struct Level {
    services::Log log;
    core::Engine engine{log, core::EngineConfig{"data", 5}};
    physics::World& world = engine.add_module<physics::World>();
    Counter* counter = nullptr;

    Level() {
        auto& rng = engine.random();
        auto& ground = engine.create_object("Ground");
        ground.transform().set_position({0, -0.5f, 0});
        ground.add_component<physics::BoxCollider>().size = {600, 1, 600};

        const core::Vector3 course[] = {{0, 0, 30}, {0, 0, 60}, {45, 0, 90}, {90, 0, 60},
                                        {90, 0, 20}, {60, 0, 0}, {20, 0, -10}, {0, 0, 0}};
        std::vector<core::Ref<core::GameObject>> points;
        for (const auto& p : course) {
            auto& w = engine.create_object("Waypoint");
            w.transform().set_position(p);
            points.emplace_back(w);
        }
        for (int i = 0; i < 2; ++i) {
            auto& bus = engine.create_object(i == 0 ? "Bus" : "Opponent");
            bus.transform().set_position({-6.0f * float(i), 0.75f, 0});
            bus.add_component<physics::Body>();
            auto& box = bus.add_component<physics::BoxCollider>();
            box.size = {2.5f, 2, 10};
            box.center = {0, 1.4f, 0};
            auto& sensor = bus.create_child("Sensor").add_component<physics::BoxCollider>();
            sensor.is_trigger = true;
            sensor.size = {3, 2, 11};
            bus.add_component<vehicle::Controller>();
            auto& ai = bus.add_component<vehicle::AIDriver>();
            ai.waypoints = points;
            ai.loop = true;
            ai.max_speed = 40 + 10 * float(i);
        }
        for (int i = 0; i < 40; ++i) {
            auto& o = engine.create_object("Prop");
            o.transform().set_position({rng.range(-150.0f, 150.0f), rng.range(0.5f, 2.0f), rng.range(-150.0f, 150.0f)});
            o.add_component<physics::Body>().mass = rng.range(5.0f, 50.0f);
            if (i % 2) o.add_component<physics::BoxCollider>().size = {1, 1, 1};
            else o.add_component<physics::CapsuleCollider>().radius = 0.3f;
        }
        for (int i = 0; i < 20; ++i) {
            auto& car = engine.create_object("Car");
            car.add_component<physics::Body>().is_kinematic = true;
            car.add_component<physics::BoxCollider>().size = {1.8f, 1.4f, 4};
            auto& c = car.add_component<Circler>();
            c.centre = {rng.range(-120.0f, 120.0f), 0.7f, rng.range(-120.0f, 120.0f)};
            c.radius = rng.range(8.0f, 25.0f);
            c.angle = rng.range(0.0f, 6.0f);
        }
        for (int i = 0; i < 40; ++i) {
            auto& zone = engine.create_object("Zone");
            // A quarter of them on the course, the rest about the streets.
            const core::Vector3 at = i < 10 ? course[i % 8] : core::Vector3{rng.range(-150.0f, 150.0f), 1, rng.range(-150.0f, 150.0f)};
            zone.transform().set_position(at);
            auto& z = zone.add_component<physics::BoxCollider>();
            z.is_trigger = true;
            z.size = {6, 3, 6};
            if (i == 0) counter = &zone.add_component<Counter>();
            else zone.add_component<Counter>();
        }
        for (int i = 0; i < 100; ++i) engine.frame(core::Time::kFixedStep);  // settle, and get going
    }
};

// The whole frame with exactly one physics step: the components' fixed updates (AI drivers, cars
// driven by position), the world's step and its contact events, plus the frame's other passes.
void BM_LevelFrameWithOneStep(benchmark::State& state) {
    Level level;
    for (auto _ : state) level.engine.frame(core::Time::kFixedStep);
    state.counters["bodies"] = double(level.world.body_count());
    state.counters["colliders"] = double(level.world.collider_count());
    state.counters["contacts"] = double(level.world.contact_count());
}
BENCHMARK(BM_LevelFrameWithOneStep)->Unit(benchmark::kMicrosecond);

// The world's step alone (placing, Bullet, write-back, events).
void BM_WorldStep(benchmark::State& state) {
    Level level;
    for (auto _ : state) level.world.physics_step(core::Time::kFixedStep);
}
BENCHMARK(BM_WorldStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
