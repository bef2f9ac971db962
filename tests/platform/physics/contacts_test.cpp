// Trigger and collision events: which pairs report, enter/stay/exit over steps, both sides, the other
// side's tag and body, time scale 0, and objects that leave and come back inside a volume.

#include <string>
#include <vector>

#include "physics_fixture.h"

namespace {

using physics_testing::ContactLog;
using physics_testing::Journal;
using physics_testing::Kind;
using physics_testing::PhysicsFixture;

struct PairCase {
    const char* name;
    Kind volume_kind;
    bool volume_trigger;
    Kind mover_kind;
    bool mover_trigger;
    const char* event;  // "trigger", "collision" or "" when the pair reports nothing
};

class PairTest : public PhysicsFixture, public ::testing::WithParamInterface<PairCase> {};

// The mover is placed by hand each step: outside, inside twice, outside again.
TEST_P(PairTest, EnterOnceStayWhileInsideExitOnLeaving) {
    const PairCase& p = GetParam();
    Journal journal;
    auto& volume = box("Volume", {0, 0, 0}, {2, 2, 2}, p.volume_kind, p.volume_trigger);
    volume.set_tag("Zone");
    volume.add_component<ContactLog>(journal);
    auto& mover = box("Mover", {5, 0, 0}, {1, 1, 1}, p.mover_kind, p.mover_trigger);
    mover.set_tag("Player");
    mover.add_component<ContactLog>(journal);

    const float xs[] = {5, 0.2f, 0.1f, 5, 5};
    std::vector<Journal> per_step;
    for (float x : xs) {
        mover.transform().set_position({x, 0, 0});
        journal.clear();
        steps(1);
        std::sort(journal.begin(), journal.end());
        per_step.push_back(journal);
    }

    const std::string e = p.event;
    if (e.empty()) {
        for (const auto& step : per_step) EXPECT_TRUE(step.empty()) << step.front();
        return;
    }
    auto both = [&](const std::string& phase) {
        return Journal{"Mover " + e + "_" + phase + " Volume/Zone", "Volume " + e + "_" + phase + " Mover/Player"};
    };
    EXPECT_EQ(per_step[0], Journal{});
    EXPECT_EQ(per_step[1], both("enter"));
    EXPECT_EQ(per_step[2], both("stay"));
    EXPECT_EQ(per_step[3], both("exit"));
    EXPECT_EQ(per_step[4], Journal{});
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PairTest,
    ::testing::Values(PairCase{"StaticTriggerDynamicBody", Kind::Static, true, Kind::Dynamic, false, "trigger"},
                      PairCase{"StaticTriggerKinematicBody", Kind::Static, true, Kind::Kinematic, false, "trigger"},
                      PairCase{"StaticTriggerBodyTrigger", Kind::Static, true, Kind::Kinematic, true, "trigger"},
                      PairCase{"StaticSolidBodyTrigger", Kind::Static, false, Kind::Kinematic, true, "trigger"},
                      PairCase{"BodyTriggerStaticSolidMovedByHand", Kind::Kinematic, true, Kind::Static, false, "trigger"},
                      PairCase{"StaticSolidStaticTrigger", Kind::Static, false, Kind::Static, true, ""},
                      PairCase{"StaticTriggerStaticTrigger", Kind::Static, true, Kind::Static, true, ""},
                      PairCase{"StaticSolidDynamicBody", Kind::Static, false, Kind::Dynamic, false, "collision"},
                      PairCase{"StaticSolidKinematicBody", Kind::Static, false, Kind::Kinematic, false, ""},
                      PairCase{"KinematicSolidKinematicBody", Kind::Kinematic, false, Kind::Kinematic, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A trigger pair touches as Bullet's contact points did: a box riding a body against another box once
// they overlap and on until they are more than 0.01 m apart, a sphere against a box whenever within
// 0.01 m; a body's own solid box only while its bounds overlap the other's.
TEST_F(PhysicsFixture, TriggerPairsTouchWithinTheContactOffset) {
    Journal journal;
    box("Zone", {0, 0, 0}, {2, 2, 2}, Kind::Static, true).add_component<ContactLog>(journal);
    auto& carrier = box("Carrier", {5, 0, 0}, {0.2f, 0.2f, 0.2f}, Kind::Kinematic);
    auto& sensor = carrier.create_child("Sensor");
    sensor.add_component<physics::BoxCollider>().is_trigger = true;
    auto& walker = box("Walker", {-5, 0, 0}, {0.2f, 0.2f, 0.2f}, Kind::Kinematic);
    auto& ball = walker.create_child("Ball").add_component<physics::SphereCollider>();  // radius 0.5
    ball.is_trigger = true;
    auto& crate = box("Crate", {0, 0, 5}, {1, 1, 1}, Kind::Kinematic);

    struct Step {
        float sensor_gap, ball_gap, crate_gap;  // from the zone's faces
        Journal zone_heard;
    };
    const Step script[] = {
        {0.005f, 0.02f, 0.005f, {}},
        {-0.05f, 0.005f, -0.05f,
         {"Zone trigger_enter Ball/Untagged", "Zone trigger_enter Crate/Untagged", "Zone trigger_enter Sensor/Untagged"}},
        {0.005f, 0.005f, 0.005f,
         {"Zone trigger_exit Crate/Untagged", "Zone trigger_stay Ball/Untagged", "Zone trigger_stay Sensor/Untagged"}},
        {0.02f, 0.02f, 0.02f, {"Zone trigger_exit Ball/Untagged", "Zone trigger_exit Sensor/Untagged"}},
    };
    for (const Step& s : script) {
        // The carrier's and the walker's own boxes stay clear of the zone; their triggers reach 1.5 m out.
        carrier.transform().set_position({1.5f + s.sensor_gap, 0, 0});
        walker.transform().set_position({-1.5f - s.ball_gap, 0, 0});
        crate.transform().set_position({0, 0, 1.5f + s.crate_gap});
        journal.clear();
        steps(1);
        std::sort(journal.begin(), journal.end());
        EXPECT_EQ(journal, s.zone_heard) << "gaps " << s.sensor_gap << ", " << s.ball_gap << ", " << s.crate_gap;
    }
}

TEST_F(PhysicsFixture, NothingHappensAtTimeScaleZero) {
    Journal journal;
    box("Zone", {0, 0, 0}, {2, 2, 2}, Kind::Static, true).add_component<ContactLog>(journal);
    auto& mover = box("Mover", {0, 0, 0}, {1, 1, 1}, Kind::Kinematic);
    t.engine.time().set_time_scale(0);
    steps(10);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.contact_count(), 0u);
    mover.transform().set_position({0.5f, 0, 0});
    t.engine.time().set_time_scale(1);
    steps(1);
    EXPECT_EQ(journal, Journal{"Zone trigger_enter Mover/Untagged"});
}

TEST_F(PhysicsFixture, HiddenInsideATriggerLeavesSilentlyAndEntersAgainWhenShown) {
    Journal journal;
    auto& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, Kind::Static, true);
    zone.add_component<ContactLog>(journal);
    auto& mover = box("Mover", {0, 0, 0}, {1, 1, 1}, Kind::Dynamic);
    mover.add_component<ContactLog>(journal);
    steps(2);
    ASSERT_EQ(journal.size(), 4u);  // enter, then stay, on both sides

    journal.clear();
    mover.set_active(false);
    steps(5);
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_EQ(world.contact_count(), 0u);

    mover.set_active(true);
    steps(1);
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (Journal{"Mover trigger_enter Zone/Untagged", "Zone trigger_enter Mover/Untagged"}));

    // The trigger itself going away and coming back behaves the same.
    journal.clear();
    zone.set_active(false);
    steps(2);
    EXPECT_TRUE(journal.empty()) << journal.front();
    zone.set_active(true);
    steps(1);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(PhysicsFixture, DestroyedInsideATriggerGivesNoExit) {
    Journal journal;
    box("Zone", {0, 0, 0}, {4, 4, 4}, Kind::Static, true).add_component<ContactLog>(journal);
    auto& mover = box("Mover", {0, 0, 0}, {1, 1, 1}, Kind::Kinematic);
    steps(1);
    journal.clear();
    t.engine.destroy(mover);  // at the end of the next frame, after its step
    steps(3);
    EXPECT_EQ(journal, Journal{"Zone trigger_stay Mover/Untagged"});
}

// A body made of a root and two collider children: events reach the collider's own object and the
// body's object, and name the child collider that actually touched.
TEST_F(PhysicsFixture, CompoundBodyReportsTheTouchingChildToBothObjects) {
    Journal journal;
    auto& bus = t.engine.create_object("Bus");
    bus.set_tag("Player");
    auto& body = bus.add_component<physics::Body>();
    body.use_gravity = false;
    bus.add_component<ContactLog>(journal);
    auto& front = bus.create_child("Front");
    front.transform().set_local_position({0, 0, 3});
    front.add_component<physics::BoxCollider>();
    front.add_component<ContactLog>(journal);
    auto& rear = bus.create_child("Rear");
    rear.transform().set_local_position({0, 0, -3});
    rear.add_component<physics::SphereCollider>();
    rear.add_component<ContactLog>(journal);

    struct Seen : core::Component {
        physics::Collider* collider = nullptr;
        physics::Body* body = nullptr;
        void on_trigger_enter(const core::Collision& c) override {
            collider = physics::collider_of(c);
            body = physics::body_of(c);
        }
    };
    auto& zone = box("Zone", {0, 0, -3}, {1, 1, 1}, Kind::Static, true);
    auto& seen = zone.add_component<Seen>();
    zone.add_component<ContactLog>(journal);
    steps(1);

    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (Journal{"Bus trigger_enter Zone/Untagged", "Rear trigger_enter Zone/Untagged",
                                "Zone trigger_enter Rear/Untagged"}));
    EXPECT_EQ(seen.collider, rear.get_component<physics::SphereCollider>());
    EXPECT_EQ(seen.body, &body);
    EXPECT_EQ(seen.collider->attached_body(), &body);
}

// Handlers may hide the other side; the world stays consistent and nothing is told about it later.
TEST_F(PhysicsFixture, AHandlerHidingTheOtherObjectIsSafe) {
    struct Hider : core::Component {
        int enters = 0;
        void on_trigger_enter(const core::Collision& c) override {
            ++enters;
            c.other->set_active(false);
        }
    };
    auto& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, Kind::Static, true);
    auto& hider = zone.add_component<Hider>();
    auto& a = box("A", {0, 0, 0}, {1, 1, 1}, Kind::Dynamic);
    auto& b = box("B", {1, 0, 0}, {1, 1, 1}, Kind::Dynamic);
    steps(3);
    EXPECT_EQ(hider.enters, 2);
    EXPECT_FALSE(a.active_self());
    EXPECT_FALSE(b.active_self());
    EXPECT_EQ(world.contact_count(), 0u);
}

// A component hears only the contact hooks its type overrides; one that comes while a contact goes on
// hears the rest of it.
TEST_F(PhysicsFixture, ContactHooksReachOnlyTheTypesThatOverrideThem) {
    struct Enters : core::Component {
        int enters = 0;
        void on_trigger_enter(const core::Collision&) override { ++enters; }
    };
    struct KeepsCount : Enters {};
    class Secretive : public core::Component {
        void on_collision_exit(const core::Collision&) override {}
    };
    auto& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, Kind::Static, true);
    auto& mover = box("Mover", {0, 0, 0}, {1, 1, 1}, Kind::Kinematic);
    EXPECT_EQ(mover.get_component<physics::Body>()->contact_hooks(), 0);
    EXPECT_EQ(zone.add_component<Enters>().contact_hooks(), core::Component::kTriggerEnter);
    EXPECT_EQ(zone.add_component<KeepsCount>().contact_hooks(), core::Component::kTriggerEnter);
    EXPECT_EQ(zone.add_component<Secretive>().contact_hooks(), core::Component::kCollisionExit);
    steps(3);
    EXPECT_EQ(zone.get_component<Enters>()->enters, 1);

    Journal journal;
    zone.add_component<ContactLog>(journal);
    steps(1);
    EXPECT_EQ(journal, Journal{"Zone trigger_stay Mover/Untagged"});
    journal.clear();
    mover.transform().set_position({9, 0, 0});
    steps(1);
    mover.transform().set_position({0, 0, 0});
    steps(1);
    EXPECT_EQ(journal, (Journal{"Zone trigger_exit Mover/Untagged", "Zone trigger_enter Mover/Untagged"}));
    EXPECT_EQ(zone.get_component<Enters>()->enters, 2);
    EXPECT_EQ(zone.get_component<KeepsCount>()->enters, 2);

    // A body whose only listener sits on its own object hears what its child's collider touches.
    auto& cart = t.engine.create_object("Cart");
    cart.transform().set_position({9, 0, 0});
    cart.add_component<physics::Body>().use_gravity = false;
    cart.create_child("Bumper").add_component<physics::BoxCollider>();
    auto& heard = cart.add_component<Enters>();
    steps(1);
    cart.transform().set_position({0, 0, 0});
    steps(1);
    EXPECT_EQ(heard.enters, 1);
}

// More touching pairs than Bullet's pools hold at once: those beyond them report as the others do.
TEST_F(PhysicsFixture, CratesBeyondThePoolsReportAsTheFirstOnesDo) {
    Journal journal;
    box("Ground", {0, -0.5f, 0}, {60, 1, 60}, Kind::Static).set_tag("Floor");
    constexpr int kSide = 14;  // 196 crates, each its own pair and manifold with the ground
    for (int i = 0; i < kSide * kSide; ++i) {
        auto& crate = box("Crate", {float(i % kSide) * 2 - kSide, 0.6f, float(i / kSide) * 2 - kSide}, {1, 1, 1}, Kind::Dynamic);
        crate.get_component<physics::Body>()->use_gravity = true;
        crate.add_component<ContactLog>(journal);
    }
    steps(30);
    const Journal entered(kSide * kSide, "Crate collision_enter Ground/Floor");
    std::erase(journal, "Crate collision_stay Ground/Floor");
    EXPECT_EQ(journal, entered);
}

// A body of more colliders than the overlap test takes at once is met child by child through Bullet,
// and enters a trigger all the same.
TEST_F(PhysicsFixture, ABodyOfManyCollidersEntersATrigger) {
    for (int colliders : {64, 65}) {
        Journal journal;
        auto& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, Kind::Static, true);
        zone.add_component<ContactLog>(journal);
        auto& crate = box("Crate", {10, 0, 0}, {0.1f, 0.1f, 0.1f}, Kind::Kinematic);
        for (int i = 1; i < colliders; ++i) {
            auto& part = crate.create_child("Part");
            part.transform().set_local_position({0, 0, float(i) * 0.2f});
            part.add_component<physics::BoxCollider>().size = {0.1f, 0.1f, 0.1f};
        }
        steps(2);
        crate.transform().set_position({0, 0, 0});
        steps(2);
        EXPECT_FALSE(journal.empty()) << colliders << " colliders";
        t.engine.destroy(zone);
        t.engine.destroy(crate);
        steps(1);
    }
}

TEST_F(PhysicsFixture, ColliderWithoutAWorldSaysSo) {
    testing_support::TestEngine bare;
    auto& o = bare.engine.create_object("Lonely");
    o.add_component<physics::BoxCollider>();
    o.add_component<physics::Body>();
    EXPECT_TRUE(bare.logged("/Lonely has a collider but no physics::World module was added"));
    EXPECT_TRUE(bare.logged("/Lonely has a body but no physics::World module was added"));
}

}  // namespace
