// Trigger pairs: whether two shapes touch, each shape pair apart, touching, inside and turned, checked
// against the contact points of Bullet's own tests wherever the answer is clear of its threshold.

#include <gtest/gtest.h>

#include <memory>

#include <btBulletCollisionCommon.h>

#include "platform/physics/overlap.h"

namespace {

// Puts pairs of boxes, spheres and capsules at poses worked out by hand and compares
// physics::shapes_overlap with the expected answer. One test walks a table of poses, asks in both
// argument orders, and for rows well away from the touching distance also asks Bullet through a
// throwaway collision world. The other test covers the optional slack argument, which lets shapes
// a few millimetres apart count as overlapping. No state is carried between checks, since shapes
// and transforms are only read.
constexpr float kDeg = 3.14159265f / 180;

// Bullet's answer: a contact point of its own test within the 0.01 m the world counts as touching.
bool bullet_touches(const btCollisionShape& a, const btTransform& pa, const btCollisionShape& b, const btTransform& pb) {
    // Declaration order matters: the dispatcher points at the config and the world at all three,
    // so they must be destroyed after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    btCollisionObject oa, ob;
    // Bullet's setter takes a non-const shape pointer; the shapes stay owned by the caller and
    // must outlive this call.
    oa.setCollisionShape(const_cast<btCollisionShape*>(&a));
    ob.setCollisionShape(const_cast<btCollisionShape*>(&b));
    oa.setWorldTransform(pa);
    ob.setWorldTransform(pb);
    struct Result : btCollisionWorld::ContactResultCallback {
        bool touching = false;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*, int,
                                 int) override {
            // Called once per contact point, so the result is accumulated: a later, farther point
            // must not undo an earlier hit. Distance is negative when the shapes penetrate, so
            // deep overlaps pass as well.
            touching = touching || point.getDistance() <= 0.01f;
            return 0;
        }
    } result;
    // Tests this one pair directly, so the objects need not be added to the world and no
    // simulation step is needed.
    world.contactPairTest(&oa, &ob, result);
    return result.touching;
}

btTransform at(btVector3 position, btQuaternion turn = btQuaternion::getIdentity()) { return btTransform(turn, position); }

TEST(TriggerOverlap, EachShapePairApartTouchingInsideAndTurned) {
    // Bullet takes half extents, so this is a 1 m cube and the slab below measures 6 x 0.2 x 12 m.
    btBoxShape cube(btVector3(0.5f, 0.5f, 0.5f));
    btBoxShape slab(btVector3(3, 0.1f, 6));  // a stop's zone
    btSphereShape ball(0.3f);
    btCapsuleShape walker(0.3f, 1.2f);  // along y, 1.8 m end to end
    btCapsuleShapeX log(0.2f, 2);       // along x
    const btQuaternion yaw45(btVector3(0, 1, 0), 45 * kDeg);
    // Turned about z, then x: an edge of it points across both of the cube's faces.
    const btQuaternion tilted = btQuaternion(btVector3(0, 0, 1), 45 * kDeg) * btQuaternion(btVector3(1, 0, 0), 45 * kDeg);
    // Half the diagonal of a cube face, which is how far the cube turned by yaw45 reaches along x.
    // Against the upright cube's face at 0.5 the corner meets it at a distance of about 1.207, so
    // the rows add or subtract 0.05 to land clearly on one side.
    const float diagonal = 0.70710678f;

    enum Clear { kBoth, kOursOnly };  // kOursOnly: within Bullet's threshold, where it may answer either way
    struct Case {
        const char* what;
        const btCollisionShape& a;
        btTransform pa;
        const btCollisionShape& b;
        btTransform pb;
        bool touching;
        Clear check;
    };
    // Distances follow from the sizes above. The crossed capsules meet at 0.3 + 0.2 = 0.5, so 0.45
    // touches and 0.55 does not. The log beside the cube's edge at 0.6, 0.6 is 0.1 away on both
    // axes, about 0.141 and under its 0.2 radius; at 0.72 it is about 0.311 away. Rows marked
    // kBoth need a gap or depth greater than 0.01, or Bullet's answer may differ.
    const Case cases[] = {
        {"box box apart", cube, at({0, 0, 0}), cube, at({1.1f, 0, 0}), false, kBoth},
        {"box box touching faces", cube, at({0, 0, 0}), cube, at({1, 0, 0}), true, kOursOnly},
        {"box box overlapping", cube, at({0, 0, 0}), cube, at({0.9f, 0.2f, 0}), true, kBoth},
        {"box through a thin box", slab, at({0, 0, 0}), cube, at({1, 0, 2}, yaw45), true, kBoth},
        {"box corner short of a face", cube, at({0, 0, 0}), cube, at({0.5f + diagonal + 0.05f, 0, 0}, yaw45), false, kBoth},
        {"box corner into a face", cube, at({0, 0, 0}), cube, at({0.5f + diagonal - 0.05f, 0, 0}, yaw45), true, kBoth},
        // Every face's axis has these two overlapping; only the products of their edges tell them apart.
        {"box edge past an edge", cube, at({0, 0, 0}), cube, at(btVector3(1, 0, 1) * (1.47f * diagonal), tilted), false, kBoth},
        {"box edge across an edge", cube, at({0, 0, 0}), cube, at(btVector3(1, 0, 1) * (1.35f * diagonal), tilted), true, kBoth},
        {"box sphere apart", cube, at({0, 0, 0}), ball, at({0.85f, 0, 0}), false, kBoth},
        {"box sphere touching a face", cube, at({0, 0, 0}), ball, at({0.7999f, 0, 0}), true, kOursOnly},
        {"sphere inside a box", cube, at({0, 0, 0}), ball, at({0.1f, 0.1f, 0}), true, kBoth},
        {"sphere through a thin box", slab, at({0, 0, 0}), ball, at({2, 0.2f, -5}), true, kBoth},
        {"sphere off a turned box's corner", cube, at({0, 0, 0}, yaw45), ball, at({diagonal + 0.36f, 0, 0}), false, kBoth},
        {"sphere on a turned box's corner", cube, at({0, 0, 0}, yaw45), ball, at({diagonal + 0.2f, 0, 0}), true, kBoth},
        {"box capsule apart", slab, at({0, 0, 0}), walker, at({0, 1.05f, 0}), false, kBoth},
        {"box capsule standing in", slab, at({0, 0, 0}), walker, at({2.9f, 0.8f, 5.9f}), true, kBoth},
        {"box capsule lying across an edge", cube, at({0, 0, 0}), log, at({0, 0.6f, 0.6f}), true, kBoth},
        {"box capsule lying past an edge", cube, at({0, 0, 0}), log, at({0, 0.72f, 0.72f}), false, kBoth},
        {"box turned capsule above it", cube, at({0, 0, 0}), log, at({0, 0.76f, 0}, yaw45), false, kBoth},
        {"box turned capsule through it", cube, at({0, 0, 0}), log, at({0, 0.3f, 0}, yaw45), true, kBoth},
        {"sphere sphere apart", ball, at({0, 0, 0}), ball, at({0.65f, 0, 0}), false, kBoth},
        {"sphere sphere touching", ball, at({0, 0, 0}), ball, at({0, 0.6f, 0}), true, kOursOnly},
        {"sphere sphere inside", ball, at({0, 0, 0}), ball, at({0.1f, 0, 0}), true, kBoth},
        {"capsule sphere by the side", walker, at({0, 0, 0}), ball, at({0.55f, 0.5f, 0}), true, kBoth},
        {"capsule sphere above the cap", walker, at({0, 0, 0}), ball, at({0, 1.25f, 0}), false, kBoth},
        {"capsule capsule crossed", walker, at({0, 0, 0}), log, at({0, 0.5f, 0.45f}), true, kBoth},
        {"capsule capsule crossed apart", walker, at({0, 0, 0}), log, at({0, 0.5f, 0.55f}), false, kBoth},
        {"capsules side by side", walker, at({0, 0, 0}), walker, at({0.58f, 0.3f, 0}), true, kBoth},
        {"capsules end to end", walker, at({0, 0, 0}), walker, at({0, 1.9f, 0}), false, kBoth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(physics::shapes_overlap(c.a, c.pa, c.b, c.pb), c.touching);
        // The answer must not depend on which shape comes first, which matters most for mixed
        // pairs such as box and capsule.
        EXPECT_EQ(physics::shapes_overlap(c.b, c.pb, c.a, c.pa), c.touching);
        if (c.check == kBoth) {
            EXPECT_EQ(bullet_touches(c.a, c.pa, c.b, c.pb), c.touching);
        }
    }
}

TEST(TriggerOverlap, SlackReachesAcrossAGap) {
    btBoxShape cube(btVector3(0.5f, 0.5f, 0.5f));
    btSphereShape ball(0.3f);
    const btTransform origin = btTransform::getIdentity();
    // The cubes' faces are 1.005 - 0.5 - 0.5 = 0.005 m apart: out of reach without slack or with
    // 0.004, within reach with 0.01.
    const btTransform beside(btQuaternion::getIdentity(), btVector3(1.005f, 0, 0));
    EXPECT_FALSE(physics::shapes_overlap(cube, origin, cube, beside));
    EXPECT_TRUE(physics::shapes_overlap(cube, origin, cube, beside, 0.01f));
    EXPECT_FALSE(physics::shapes_overlap(cube, origin, cube, beside, 0.004f));
    // Leaves 0.806 - 0.5 - 0.3 = 0.006 m between ball and cube. The second check also swaps the
    // arguments, so slack has to work with the sphere first.
    const btTransform off(btQuaternion::getIdentity(), btVector3(0, 0.806f, 0));
    EXPECT_FALSE(physics::shapes_overlap(cube, origin, ball, off));
    EXPECT_TRUE(physics::shapes_overlap(ball, off, cube, origin, 0.01f));
}

}  // namespace
