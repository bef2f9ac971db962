// The same seed and inputs give bit-identical poses after 3,000 steps, with the world built anew.

#include <cstring>
#include <vector>

#include "physics_fixture.h"

namespace {

using physics_testing::Kind;

// A pile of boxes and balls with random starts, a kinematic sweeper and a trigger that hides and shows
// what enters it; returns every pose after 3,000 steps as raw floats.
std::vector<float> run_pile(std::uint32_t seed) {
    testing_support::TestEngine t(core::EngineConfig{"data", seed});
    t.engine.add_module<physics::World>();
    auto& rng = t.engine.random();

    auto& floor = t.engine.create_object("Floor");
    floor.transform().set_position({0, -0.5f, 0});
    floor.add_component<physics::BoxCollider>().size = {60, 1, 60};

    std::vector<core::GameObject*> things;
    for (int i = 0; i < 40; ++i) {
        auto& o = t.engine.create_object("Thing");
        o.transform().set_position({rng.range(-8.0f, 8.0f), rng.range(1.0f, 12.0f), rng.range(-8.0f, 8.0f)});
        o.transform().set_euler_angles({rng.range(0.0f, 90.0f), rng.range(0.0f, 360.0f), 0});
        auto& b = o.add_component<physics::Body>();
        b.mass = rng.range(0.5f, 5.0f);
        b.set_velocity({rng.range(-3.0f, 3.0f), 0, rng.range(-3.0f, 3.0f)});
        if (i % 2) o.add_component<physics::BoxCollider>().size = {rng.range(0.3f, 1.5f), 0.6f, 0.8f};
        else o.add_component<physics::CapsuleCollider>().radius = rng.range(0.2f, 0.5f);
        things.push_back(&o);
    }
    auto& sweeper = t.engine.create_object("Sweeper");
    sweeper.add_component<physics::Body>().is_kinematic = true;
    sweeper.add_component<physics::BoxCollider>().size = {1, 2, 20};

    struct Blinker : core::Component {
        void on_trigger_enter(const core::Collision& c) override {
            if (auto* o = c.other.get()) o->transform().translate({0, 3, 0}, core::Space::World);
        }
    };
    auto& zone = t.engine.create_object("Zone");
    zone.transform().set_position({6, 0.5f, 6});
    auto& zc = zone.add_component<physics::BoxCollider>();
    zc.is_trigger = true;
    zc.size = {3, 1, 3};
    zone.add_component<Blinker>();

    for (int step = 0; step < 3000; ++step) {
        sweeper.transform().set_position({float(std::sin(step * 0.01) * 12.0), 1, 0});
        if (step == 1500) things[3]->set_active(false);
        if (step == 1700) things[3]->set_active(true);
        t.engine.frame(core::Time::kFixedStep);
    }
    std::vector<float> poses;
    for (auto* o : things) {
        const core::Vector3 p = o->transform().position();
        const core::Quaternion q = o->transform().rotation();
        poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return poses;
}

TEST(PhysicsDeterminism, SameSeedSameInputsGiveBitIdenticalPosesAfter3000Steps) {
    const std::vector<float> first = run_pile(7);
    const std::vector<float> second = run_pile(7);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // A different seed is a different pile: the comparison above can fail.
    const std::vector<float> other = run_pile(8);
    EXPECT_NE(std::memcmp(first.data(), other.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
