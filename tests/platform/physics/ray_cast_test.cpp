// Wheel rays: the nearest solid hit, met exactly on boxes, with Bullet's own test for other shapes, and
// the same object Bullet's ray test finds with the same filter.

#include "physics_fixture.h"
#include "platform/core/game_object.h"
#include "platform/physics/internal.h"
#include "platform/physics/ray_cast.h"

namespace {

using physics_testing::Kind;
using physics_testing::PhysicsFixture;

// Bullet's own ray test, filtered as the wheels are: solid things only, never `ignore`.
const btCollisionObject* bullet_ray(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                                    const btCollisionObject* ignore) {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        const btCollisionObject* ignore;
        Callback(const btVector3& a, const btVector3& b, const btCollisionObject* i)
            : ClosestRayResultCallback(a, b), ignore(i) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return o != ignore && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
    } callback(from, to, ignore);
    world.rayTest(from, to, callback);
    return callback.hasHit() ? callback.m_collisionObject : nullptr;
}

const core::GameObject* owner_of(const btCollisionObject* o) {
    if (!o) return nullptr;
    if (o->getUserIndex() == physics::kBodyObject) return &static_cast<const physics::Body*>(o->getUserPointer())->game_object();
    return &static_cast<const physics::Collider*>(o->getUserPointer())->game_object();
}

TEST_F(PhysicsFixture, RaysMeetTheNearestSolidSurfaceExactly) {
    box("Ground", {0, -0.5f, 0}, {600, 1, 600}, Kind::Static);
    box("Crate", {10, 0.5f, 0}, {1, 1, 1}, Kind::Static);
    box("Zone", {20, 1, 0}, {4, 2, 4}, Kind::Static, true);
    // A car: a body's compound of two boxes, the cabin higher than the bonnet.
    auto& car = box("Car", {30, 0.5f, 0}, {2, 1, 4}, Kind::Kinematic);
    auto& cabin = car.create_child("Cabin");
    cabin.transform().set_local_position({0, 0.75f, -0.5f});
    cabin.add_component<physics::BoxCollider>().size = {2, 0.5f, 2};
    // A wedge: a box turned 30 degrees about z, its top face sloping.
    auto& wedge = box("Wedge", {40, 0, 0}, {2, 2, 2}, Kind::Static);
    wedge.transform().set_rotation(core::Quaternion::euler(0, 0, 30));
    auto& walker = t.engine.create_object("Walker");
    walker.transform().set_position({50, 1, 0});
    walker.add_component<physics::CapsuleCollider>();
    auto& bus = box("Bus", {60, 1.5f, 0}, {2.5f, 2, 10}, Kind::Dynamic);
    steps(1);
    const btCollisionObject* self = &bus.get_component<physics::Body>()->bullet_body();

    const float slope = 1 / std::cos(30 * 3.14159265f / 180);  // from the wedge's centre to its faces, along x or y
    const btVector3 up(0, 1, 0), wedge_top = physics::to_bt(wedge.transform().up()),
                    wedge_side = physics::to_bt(-wedge.transform().right());
    struct Case {
        const char* what;
        btVector3 from, to;
        const char* hit;  // nullptr: nothing
        btVector3 at, normal;
        float tolerance;  // of the point; boxes are met exactly
    };
    const Case cases[] = {
        {"onto the ground", {0, 0.8f, 3}, {0, -0.4f, 3}, "Ground", {0, 0, 3}, up, 1e-5f},
        {"far out on the ground", {250, 0.5f, -180}, {250, -0.5f, -180}, "Ground", {250, 0, -180}, up, 1e-4f},
        {"the crate before the ground", {10.2f, 2, 0.3f}, {10.2f, -0.5f, 0.3f}, "Crate", {10.2f, 1, 0.3f}, up, 1e-5f},
        {"through a trigger", {20, 1.5f, 0}, {20, -0.5f, 0}, "Ground", {20, 0, 0}, up, 1e-5f},
        {"the higher of a compound's boxes", {30, 2, -0.5f}, {30, 0, -0.5f}, "Car", {30, 1.5f, -0.5f}, up, 1e-5f},
        {"the lower one beside it", {30, 2, 1.5f}, {30, 0, 1.5f}, "Car", {30, 1, 1.5f}, up, 1e-5f},
        {"a sloping face", {40, 3, 0}, {40, 0, 0}, "Wedge", {40, slope, 0}, wedge_top, 1e-5f},
        {"a side face, across", {37, 0, 0.2f}, {39.5f, 0, 0.2f}, "Wedge", {40 - slope, 0, 0.2f}, wedge_side, 1e-5f},
        {"a capsule, by Bullet's own test", {50, 3, 0}, {50, 0, 0}, "Walker", {50, 2, 0}, up, 1e-2f},
        {"from inside the bus, which is left out", {60, 1.5f, 3}, {60, -0.5f, 3}, "Ground", {60, 0, 3}, up, 1e-5f},
        {"from inside a box: not that box", {10, 0.6f, 0}, {10, 0.2f, 0}, nullptr, {}, {}, 0},
        {"short of the ground", {0, 1.5f, 0}, {0, 0.5f, 0}, nullptr, {}, {}, 0},
    };
    physics::SolidRayCaster rays;
    const btCollisionWorld& bw = world.bullet_world();
    // Alone, then with the colliders under part of the field gathered first, as for a vehicle's wheels:
    // the rays inside that part test only those, the others look for themselves; the hits are the same.
    for (bool gathered : {false, true}) {
        if (gathered) rays.gather(bw, {-1, -1, -1}, {45, 3, 4}, self);
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << k.what << (gathered ? ", gathered" : ""));
            physics::RayHit hit;
            const bool got = rays.cast(bw, k.from, k.to, self, hit);
            EXPECT_EQ(owner_of(bullet_ray(bw, k.from, k.to, self)), owner_of(got ? hit.object : nullptr));
            if (!k.hit) {
                EXPECT_FALSE(got);
                continue;
            }
            ASSERT_TRUE(got);
            EXPECT_EQ(owner_of(hit.object)->name(), k.hit);
            EXPECT_NEAR((hit.point - k.from.lerp(k.to, hit.fraction)).length(), 0, 1e-5f);
            EXPECT_NEAR((hit.point - k.at).length(), 0, k.tolerance);
            EXPECT_NEAR(hit.normal.dot(k.normal), 1, 1e-5f);
        }
    }
}

}  // namespace
