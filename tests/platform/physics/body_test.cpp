// Bodies: kinematic stop and release, hand-made moves, gravity, drag, settings written as fields.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "physics_fixture.h"
#include "platform/core/registry.h"
#include "platform/physics/internal.h"

namespace {

using physics_testing::Kind;
using physics_testing::PhysicsFixture;

// The ball gets a collider but no body, so each test adds the body itself and sets it up before
// the first step.
struct BodyTest : PhysicsFixture {
    core::GameObject& ball(core::Vector3 at) {
        core::GameObject& o = t.engine.create_object("Ball");
        o.transform().set_position(at);
        o.add_component<physics::SphereCollider>();
        return o;
    }
};

TEST_F(BodyTest, MadeKinematicWhileMovingItStopsWithinOneStepAndStaysThenRespondsWhenReleased) {
    // The switch can be written as a plain field or through the setter, and both must stop the
    // body alike.
    for (bool through_field : {true, false}) {
        SCOPED_TRACE(through_field ? "field" : "set_kinematic");
        auto& o = ball({0, 10, 0});
        auto& body = o.add_component<physics::Body>();
        steps(1);
        body.set_velocity({10, 0, 0});
        steps(20);
        // 20 steps of 0.02 s at 10 units/s is about 4 units; this makes sure the body really was
        // moving before it is stopped.
        ASSERT_GT(o.transform().position().x, 3.0f);

        if (through_field) body.is_kinematic = true;
        else body.set_kinematic(true);
        steps(1);
        // The reference is taken after one step, since that step is allowed for the stop to take
        // hold. From then on the position must not change at all, hence the exact comparison.
        const core::Vector3 held = o.transform().position();
        steps(50);
        EXPECT_EQ(o.transform().position(), held);
        EXPECT_EQ(body.velocity(), core::Vector3::zero());

        body.is_kinematic = false;
        // 0.5 x 9.81 x 0.5 squared is 1.23. Adding up 25 separate steps gives about 1.28, which
        // the tolerance of 0.1 allows for. An unchanged x shows that the old sideways speed did
        // not come back with the release.
        steps(25);  // half a second of free fall from rest
        const core::Vector3 now = o.transform().position();
        EXPECT_NEAR(now.x, held.x, 1e-3f);
        EXPECT_NEAR(held.y - now.y, 0.5f * 9.81f * 0.25f, 0.1f);
        // The next pass makes its ball at the same place, so this one is removed and a step is run
        // before that.
        t.engine.destroy(o);
        steps(1);
    }
}

TEST_F(BodyTest, AKinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    auto& crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1}, Kind::Dynamic);
    auto& pusher = box("Pusher", {-3, 0.5f, 0}, {1, 1, 1}, Kind::Kinematic);
    steps(1);
    for (int i = 0; i < 50; ++i) {
        pusher.transform().translate({0.05f, 0, 0}, core::Space::World);
        steps(1);
    }
    // 50 moves of 0.05 take the pusher from -3 to -0.5, so its front face ends at 0. The crate,
    // half a unit deep on that side, must then be centred near 0.5 or beyond; 0.4 leaves some
    // slack for contact.
    EXPECT_NEAR(pusher.transform().position().x, -0.5f, 1e-4f);
    EXPECT_GT(crate.transform().position().x, 0.4f);
}

// Bullet's speed of a kinematic body, from its pose before and after the step, bit for bit: still,
// moving along, turning, and still again (where a turn worked out before is reused).
TEST_F(BodyTest, AKinematicBodysSpeedIsWhatBulletWorksOutFromItsMove) {
    auto& walker = box("Walker", {0, 0.5f, 0}, {1, 1, 1}, Kind::Kinematic);
    const btRigidBody& rb = walker.get_component<physics::Body>()->bullet_body();
    // Comparing bits tells -0 from 0, which == on floats would not.
    auto bits = [](const btVector3& v) {
        return std::array{std::bit_cast<std::uint32_t>(v.x()), std::bit_cast<std::uint32_t>(v.y()),
                          std::bit_cast<std::uint32_t>(v.z())};
    };
    struct Pose {
        core::Vector3 position;
        float yaw;
    };
    // Each row is compared with the one before. Repeated rows are standing still, and the others
    // cover a move alone, a turn alone (30 to 35 degrees) and both together (35 to 40). The last
    // rows move and then stand at a yaw reached earlier, where a turn kept from before could go
    // stale.
    const Pose poses[] = {{{0, 0.5f, 0}, 30},     {{0, 0.5f, 0}, 30},     {{0.1f, 0.5f, 0.2f}, 30},
                          {{0.2f, 0.5f, 0.4f}, 30}, {{0.2f, 0.5f, 0.4f}, 35}, {{0.3f, 0.5f, 0.4f}, 40},
                          {{0.3f, 0.5f, 0.4f}, 40}, {{0.4f, 0.5f, 0.3f}, 40}, {{0.4f, 0.5f, 0.3f}, 40}};
    steps(1);
    // This has to be a copy: the body's own transform changes during the step, and the speed is
    // worked out from the pose on either side of it.
    btTransform before = rb.getWorldTransform();
    for (const Pose& p : poses) {
        walker.transform().set_position_and_rotation(p.position, core::Quaternion::euler(0, p.yaw, 0));
        steps(1);
        btVector3 along, turn;
        btTransformUtil::calculateVelocity(before, rb.getWorldTransform(), core::Time::kFixedStep, along, turn);
        SCOPED_TRACE(p.yaw);
        EXPECT_EQ(bits(rb.getLinearVelocity()), bits(along));
        EXPECT_EQ(bits(rb.getAngularVelocity()), bits(turn));
        EXPECT_EQ(bits(rb.getInterpolationAngularVelocity()), bits(turn));
        before = rb.getWorldTransform();
    }
}

// A body's compound gives the bounds Bullet's own compound gives, bit for bit, empty or not, turned or not.
TEST(BodyCompound, BoundsAreBulletsOwn) {
    // Bullet's compound shapes keep pointers to their children without owning them, so the two
    // shapes are declared before the compounds and outlive them.
    btBoxShape cabin(btVector3(1, 0.5f, 2));
    btSphereShape wheel(0.4f);
    physics::BodyCompound ours;
    btCompoundShape bullets;
    auto bits = [](const btVector3& v) {
        return std::array{std::bit_cast<std::uint32_t>(v.x()), std::bit_cast<std::uint32_t>(v.y()),
                          std::bit_cast<std::uint32_t>(v.z())};
    };
    const btTransform poses[] = {btTransform::getIdentity(),
                                 btTransform(btQuaternion(btVector3(0, 1, 0), 0.7f), btVector3(-3, 0.25f, 12)),
                                 btTransform(btQuaternion(btVector3(1, 2, 3).normalized(), 2.1f), btVector3(0.1f, -5, 0))};
    // Bounds are compared before a child is added, so the passes see an empty compound, then the
    // box, then the box and the sphere.
    for (int children = 0; children < 3; ++children) {
        for (const btTransform& pose : poses) {
            btVector3 lo, hi, bullet_lo, bullet_hi;
            ours.getAabb(pose, lo, hi);
            bullets.getAabb(pose, bullet_lo, bullet_hi);
            EXPECT_EQ(bits(lo), bits(bullet_lo)) << children << " children";
            EXPECT_EQ(bits(hi), bits(bullet_hi)) << children << " children";
        }
        const btTransform at(btQuaternion(btVector3(0, 0, 1), 0.3f), btVector3(0.5f, 1, -1.5f));
        // The cast gives both branches the common base type; without it the conditional would have
        // two unrelated shape types.
        btCollisionShape& shape = children == 0 ? static_cast<btCollisionShape&>(cabin) : wheel;
        ours.addChildShape(at, &shape);
        bullets.addChildShape(at, &shape);
    }
}

TEST_F(BodyTest, AHandMadeMoveOfADynamicBodyIsATeleport) {
    auto& o = ball({0, 0, 0});
    auto& body = o.add_component<physics::Body>();
    body.use_gravity = false;
    body.set_velocity({1, 0, 0});
    steps(10);
    o.transform().set_position({100, 5, 0});
    steps(1);
    // The ball lands at 100 and then travels one step at its old speed: 1 x 0.02 = 0.02.
    EXPECT_NEAR(o.transform().position().x, 100.02f, 1e-3f);
    EXPECT_NEAR(o.transform().position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);  // the move keeps the speed
}

// Moving an object above a moving body, or above a static collider, moves them in Bullet as well.
TEST_F(BodyTest, AMoveOfAnObjectAboveReachesTheBodiesAndCollidersBelowIt) {
    physics_testing::Journal journal;
    auto& holder = t.engine.create_object("Holder");
    auto& o = ball({0, 0, 0});
    o.set_parent(&holder);
    auto& body = o.add_component<physics::Body>();
    body.use_gravity = false;
    body.set_velocity({1, 0, 0});
    auto& shelf = t.engine.create_object("Shelf");
    auto& zone = box("Zone", {0, -20, 0}, {4, 4, 4}, Kind::Static, true);
    // Reparenting keeps the world pose, so the zone now sits 20 below the shelf. Raising the shelf
    // to 70 later puts the zone at 50, the height the ball has been carried to.
    zone.set_parent(&shelf);
    zone.add_component<physics_testing::ContactLog>(journal);
    steps(10);
    holder.transform().set_position({0, 50, 0});
    steps(1);
    EXPECT_NEAR(o.transform().position().y, 50, 1e-3f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);
    // Nothing has touched the zone yet, so the entry logged below can only come from moving the
    // shelf.
    EXPECT_TRUE(journal.empty());
    shelf.transform().set_position({o.transform().position().x, 70, 0});  // the zone comes round the ball
    steps(1);
    EXPECT_EQ(journal, physics_testing::Journal{"Zone trigger_enter Ball/Untagged"});
}

TEST_F(BodyTest, GravityCanBeSwitchedAndDragSlowsABody) {
    auto& o = ball({0, 0, 0});
    auto& body = o.add_component<physics::Body>();
    body.use_gravity = false;
    steps(10);
    EXPECT_EQ(o.transform().position(), core::Vector3::zero());
    body.use_gravity = true;
    steps(1);
    EXPECT_LT(o.transform().position().y, 0.0f);

    body.use_gravity = false;
    body.drag = 1.5f;
    body.set_velocity({10, 0, 0});
    // The speed is divided by 1.03 at each step, which leaves about 2.28. Multiplying by 0.97
    // instead would leave 2.18, outside the tolerance, so the test tells the two formulas apart.
    steps(50);
    // 1 / (1 + 1.5 x 0.02) per step.
    EXPECT_NEAR(body.velocity().x, 10.0f * std::pow(1.0f / 1.03f, 50.0f), 0.05f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-4f);
}

TEST_F(BodyTest, FrozenRotationIgnoresOffCentreHits) {
    auto& o = box("Plank", {0, 0, 0}, {4, 0.2f, 1}, Kind::Dynamic);
    auto& body = *o.get_component<physics::Body>();
    body.freeze_rotation = true;
    // At x 1.8 the ball comes down near the end of the plank, which reaches to 2, so the hit would
    // spin a free body. 20 steps at 20 units/s is up to 8 units of travel, well beyond the gap.
    auto& bullet = ball({1.8f, 2, 0});
    auto& bb = bullet.add_component<physics::Body>();
    bb.use_gravity = false;
    bb.set_velocity({0, -20, 0});
    steps(20);
    EXPECT_EQ(o.transform().rotation(), core::Quaternion::identity());
    EXPECT_EQ(body.angular_velocity(), core::Vector3::zero());
}

TEST_F(BodyTest, ANonPositiveMassIsLoggedOnceAndUsesATinyOne) {
    auto& o = ball({0, 0, 0});
    o.add_component<physics::Body>().mass = 0;
    // Several steps are run so that a warning repeated on each of them would show up in the count.
    steps(3);
    EXPECT_TRUE(t.logged("/Ball: body mass 0 is not positive; 0.001 kg is used"));
    int count = 0;
    for (const auto& r : t.sink->records()) count += r.text.find("is not positive") != std::string::npos;
    EXPECT_EQ(count, 1);
}

// What the broadphase holds for each static and kinematic object after a step is what Bullet's own
// update gives its pose and shape, bit for bit: while it stands still, after a move and once rebuilt
// where it stood (its new object's first bounds lack Bullet's contact margin).
TEST_F(BodyTest, BroadphaseBoundsAreBulletsOwnForStillMovedAndRebuiltObjects) {
    auto& cart = box("Cart", {0, 0, 0}, {1, 1, 1}, Kind::Kinematic);
    // The child has a collider but no body of its own and is a trigger, yet it is expected as a
    // separate collision object: cart, sensor and zone make the three that check counts.
    auto& rider = cart.create_child("Sensor").add_component<physics::BoxCollider>();
    rider.is_trigger = true;
    rider.size = {2, 2, 2};
    box("Zone", {4, 0, 0}, {2, 2, 2}, Kind::Static, true);
    auto check = [&](const char* when) {
        const btCollisionObjectArray& objects = world.bullet_world().getCollisionObjectArray();
        ASSERT_EQ(objects.size(), 3);
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject& o = *objects[i];
            btVector3 lo, hi;
            // The expected bounds are worked out afresh from the object's present shape and pose,
            // then widened by the contact margin on every side, so stale bounds in the broadphase
            // cannot match.
            o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
            const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
            lo -= margin;
            hi += margin;
            const btBroadphaseProxy& proxy = *o.getBroadphaseHandle();
            // Comparing raw memory takes in the vector's fourth component as well as x, y and z.
            EXPECT_EQ(std::memcmp(&lo, &proxy.m_aabbMin, sizeof lo), 0) << when << ", object " << i;
            EXPECT_EQ(std::memcmp(&hi, &proxy.m_aabbMax, sizeof hi), 0) << when << ", object " << i;
        }
    };
    steps(3);
    check("standing");
    cart.transform().set_position_and_rotation({1.5f, 0, 0}, core::Quaternion::euler(0, 30, 0));
    steps(1);
    check("moved");
    steps(2);
    check("standing again");
    // Only the sizes change here and not the pose, so the new bounds must come from the rebuild
    // and not from a move.
    cart.get_component<physics::BoxCollider>()->size = {1, 2, 1};
    rider.size = {3, 2, 2};
    steps(1);
    check("rebuilt");
}

TEST_F(BodyTest, AResizedColliderIsRebuiltBeforeTheNextStep) {
    // Centred at -0.5 and 1 high, the floor has its top at 0, so the ball comes to rest at a
    // height equal to its radius: 0.5, then 1, then 0.75.
    auto& floor = box("Floor", {0, -0.5f, 0}, {10, 1, 10}, Kind::Static);
    auto& o = ball({0, 0.5f, 0});
    o.add_component<physics::Body>();
    steps(50);
    EXPECT_NEAR(o.transform().position().y, 0.5f, 0.02f);
    auto& sphere = *o.get_component<physics::SphereCollider>();
    sphere.radius = 1;
    steps(50);
    EXPECT_NEAR(o.transform().position().y, 1.0f, 0.02f);
    // By name, as scene data and the automation interface write it.
    ASSERT_TRUE(t.engine.registry().type_of(sphere)->find_field("radius")->set(sphere, core::Value(0.75f)));
    steps(50);
    EXPECT_NEAR(o.transform().position().y, 0.75f, 0.02f);
    // Written while out of the world: it comes back as it now is (the top at 0.5).
    auto& solid = *floor.get_component<physics::BoxCollider>();
    // No step runs while the floor is switched off, so the ball does not start to fall. The raised
    // top at 0.5 plus the radius of 0.75 gives the 1.25 expected below.
    solid.set_enabled(false);
    solid.center = {0, 0.5f, 0};
    solid.set_enabled(true);
    steps(50);
    EXPECT_NEAR(o.transform().position().y, 1.25f, 0.02f);
    solid.is_trigger = true;  // it falls through now
    // The count is tight: 25 steps of free fall cover about 1.28, just enough to go from 1.25 to
    // below 0, while 24 steps would cover only about 1.18.
    steps(25);
    EXPECT_LT(o.transform().position().y, 0.0f);
}

}  // namespace
