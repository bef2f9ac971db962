// Bodies at rest fall asleep and every way of touching them wakes them; asleep, they keep the contacts
// they had, and triggers that appear around them still meet them.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace {

using physics_testing::ContactLog;
using physics_testing::Journal;
using physics_testing::Kind;
using physics_testing::PhysicsFixture;

// The crate's underside starts at y 0, level with the ground's top (-0.5 plus half of 1), so it
// has nothing to fall before it can settle. Members are built in the order written: `body` must
// stay below `crate`, because it looks up the component that box() adds for a kind other than
// Static.
struct SleepTest : PhysicsFixture {
    core::GameObject& ground = box("Ground", {0, -0.5f, 0}, {40, 1, 40}, Kind::Static);
    core::GameObject& crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1}, Kind::Dynamic);
    physics::Body& body = *crate.get_component<physics::Body>();

    // box() switches gravity off on each body it makes, so without this the crate would hang there
    // instead of lying on the ground.
    SleepTest() { body.use_gravity = true; }

    // Steps until the crate sleeps; false when it is still awake after 10 s.
    bool sleep() {
        // It returns at the first step that finds the crate asleep, so what a test does next meets
        // a fresh sleeper.
        for (int i = 0; i < 500; ++i) {
            steps(1);
            if (body.sleeping()) return true;
        }
        return false;
    }
};

// `name` becomes the end of the test's name, so it may hold only letters and digits and must be
// unique. `touch` gets the whole fixture, so it can add bodies as well as act on the crate.
struct Touch {
    const char* name;
    std::function<void(SleepTest&)> touch;
};

class WakeTest : public SleepTest, public ::testing::WithParamInterface<Touch> {};

TEST_P(WakeTest, ABodyAtRestFallsAsleepAndIsWokenByAnyTouch) {
    ASSERT_TRUE(sleep());
    const core::Vector3 rest = crate.transform().position();
    // The comparison after these steps is exact: even a tiny drift of the sleeper would fail it.
    steps(20);
    EXPECT_EQ(crate.transform().position(), rest) << "a sleeper is left where it lies";
    GetParam().touch(*this);
    // Only the KinematicBodyPushingIt case makes a Pusher. Its right face starts at x -0.7 and the
    // crate's left face is at -0.5, so ten moves of 0.05 close the gap of 0.2 and push on for
    // about 0.3.
    if (auto* pusher = t.engine.active_scene()->find_root("Pusher"))
        for (int i = 0; i < 10; ++i) {
            pusher->transform().translate({0.05f, 0, 0});
            steps(1);
        }
    // The box of BodyDroppedOnIt needs this time: its underside starts at 2.5 and the crate's top
    // is at 1, so it falls 1.5 before it touches anything.
    steps(30);
    EXPECT_FALSE(body.sleeping());
    EXPECT_NE(crate.transform().position(), rest);
}

INSTANTIATE_TEST_SUITE_P(
    Touches, WakeTest,
    ::testing::Values(
        Touch{"Force", [](SleepTest& f) { f.body.add_force({0, 0, 40}, physics::ForceMode::Impulse); }},
        Touch{"Velocity", [](SleepTest& f) { f.body.set_velocity({2, 0, 0}); }},
        Touch{"AngularVelocity", [](SleepTest& f) { f.body.set_angular_velocity({0, 90, 0}); }},
        Touch{"HandMadeMove", [](SleepTest& f) { f.crate.transform().set_position({3, 2, 0}); }},
        Touch{"BodyDroppedOnIt",
              [](SleepTest& f) { f.box("Falling", {0, 3, 0}, {1, 1, 1}, Kind::Dynamic).get_component<physics::Body>()->use_gravity = true; }},
        Touch{"KinematicBodyPushingIt", [](SleepTest& f) { f.box("Pusher", {-1.2f, 0.5f, 0}, {1, 1, 1}, Kind::Kinematic); }}),
    [](const auto& info) { return std::string(info.param.name); });

// As a passenger's body does when the bus leaves: floating asleep, it falls once its gravity is on.
TEST_F(SleepTest, AFloatingSleeperFallsWhenItsGravityComesOn) {
    // Gravity goes off before the move, so the crate stays at y 4 and falls asleep touching
    // nothing.
    body.use_gravity = false;
    crate.transform().set_position({0, 4, 0});
    ASSERT_TRUE(sleep());
    body.use_gravity = true;
    steps(20);
    EXPECT_FALSE(body.sleeping());
    EXPECT_LT(crate.transform().position().y, 3.5f);
}

TEST_F(SleepTest, ASleeperKeepsItsTriggerContactsAndMeetsATriggerShownAroundIt) {
    Journal journal;
    auto& zone = box("Zone", {0, 0.5f, 0}, {3, 3, 3}, Kind::Static, true);
    zone.add_component<ContactLog>(journal);
    auto& late = box("Late", {0, 0.5f, 0}, {3, 3, 3}, Kind::Static, true);
    late.add_component<ContactLog>(journal);
    // Hidden before the crate falls asleep, so the two have not met when the trigger is shown
    // later.
    late.set_active(false);
    ASSERT_TRUE(sleep());

    // Drops the enter and the stays written while the crate was settling.
    journal.clear();
    steps(3);
    // One line a step and no more: the zone reaches down to y -1 and so overlaps the ground too,
    // but two static objects report nothing to each other.
    EXPECT_EQ(journal, Journal(3, "Zone trigger_stay Crate/Untagged"));

    late.set_active(true);
    for (const char* late_event : {"Late trigger_enter Crate/Untagged", "Late trigger_stay Crate/Untagged"}) {
        journal.clear();
        steps(1);
        // Sorting makes the check independent of which trigger is told first within a step; "Late"
        // sorts before "Zone", as in the expected list.
        std::sort(journal.begin(), journal.end());
        EXPECT_EQ(journal, (Journal{late_event, "Zone trigger_stay Crate/Untagged"}));
    }
    EXPECT_TRUE(body.sleeping());
}

TEST_F(SleepTest, KinematicBodiesAndWorldsWithoutSleepingStayAwake) {
    auto& still = box("Still", {5, 0.5f, 0}, {1, 1, 1}, Kind::Kinematic);
    world.set_sleeping(false);
    steps(300);
    EXPECT_FALSE(body.sleeping());
    world.set_sleeping(true);
    EXPECT_TRUE(sleep());
    // This body was never moved and has been in the world as long as the crate, which did fall
    // asleep, so only its being kinematic keeps it awake.
    EXPECT_FALSE(still.get_component<physics::Body>()->sleeping());
}

}  // namespace
