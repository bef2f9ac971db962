// Once a level is running, a physics step allocates nothing: not the contact diffing, not the events,
// not the write-back. Every operator new of this test program is counted while a step runs.

#include <atomic>
#include <cstdlib>
#include <new>

#include "physics_fixture.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using physics_testing::Kind;
using physics_testing::PhysicsFixture;

// Counts events without allocating itself.
struct Tally : core::Component {
    int enters = 0, stays = 0, exits = 0;
    void on_trigger_enter(const core::Collision&) override { ++enters; }
    void on_trigger_stay(const core::Collision&) override { ++stays; }
    void on_trigger_exit(const core::Collision&) override { ++exits; }
    void on_collision_enter(const core::Collision&) override { ++enters; }
    void on_collision_stay(const core::Collision&) override { ++stays; }
    void on_collision_exit(const core::Collision&) override { ++exits; }
};

TEST_F(PhysicsFixture, ARunningStepAllocatesNothingWhileContactsComeAndGo) {
    box("Ground", {0, -0.5f, 0}, {40, 1, 40}, Kind::Static);
    for (int i = 0; i < 6; ++i)
        box("Crate", {float(i) * 1.5f - 4, 0.5f, 3}, {1, 1, 1}, Kind::Dynamic).get_component<physics::Body>()->use_gravity = true;
    auto& zone = box("Zone", {0, 0.5f, 0}, {2, 2, 2}, Kind::Static, true);
    auto& zone_tally = zone.add_component<Tally>();
    auto& shuttle = box("Shuttle", {-6, 0.5f, 0}, {1, 1, 1}, Kind::Kinematic);
    auto& shuttle_tally = shuttle.add_component<Tally>();
    auto& sensor = shuttle.create_child("Sensor").add_component<physics::BoxCollider>();
    sensor.is_trigger = true;
    sensor.size = {2, 2, 2};

    // Back and forth through the zone and past the crates: enter, stay and exit, again and again.
    auto run = [&](int n) {
        for (int i = 0; i < n; ++i) {
            shuttle.transform().set_position({6 * std::sin(float(i) * 0.05f), 0.5f, 0});
            steps(1);
        }
    };
    run(400);
    const int enters = zone_tally.enters, exits = zone_tally.exits;
    counting = true;
    run(400);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GE(zone_tally.enters - enters, 4);
    EXPECT_GE(zone_tally.exits - exits, 4);
    EXPECT_GT(shuttle_tally.stays, 0);
}

}  // namespace
