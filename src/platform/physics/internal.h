#pragma once
// Bullet-side state of bodies and colliders and the conversions to Bullet's types. Private to the
// physics and vehicle packages.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"

namespace physics {

class World;

inline btVector3 to_bt(core::Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion to_bt(core::Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline core::Vector3 from_bt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline core::Quaternion from_bt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Broadphase groups: who may touch whom.
namespace group {
constexpr int kDynamic = 1;        // solid, on a non-kinematic body
constexpr int kKinematic = 2;      // solid, on a kinematic body
constexpr int kStatic = 4;         // solid, no body
constexpr int kBodyTrigger = 8;    // trigger moving with a body
constexpr int kStaticTrigger = 16; // trigger, no body
constexpr int kAll = 31;
constexpr int mask_of(int g) {
    switch (g) {
        case kDynamic: return kAll;
        case kKinematic: return kDynamic | kBodyTrigger | kStaticTrigger;
        case kStatic: return kDynamic | kBodyTrigger;
        case kBodyTrigger: return kAll;
        default: return kDynamic | kKinematic | kBodyTrigger;
    }
}
}  // namespace group

// A body's compound of its colliders. Its bounds are worked out as Bullet's compound does, term for term,
// without the three virtual calls for its margin: Bullet asks an awake body for them every step.
class BodyCompound final : public btCompoundShape {
public:
    using btCompoundShape::btCompoundShape;
    void getAabb(const btTransform& t, btVector3& lo, btVector3& hi) const override {
        btVector3 half = btScalar(0.5) * (m_localAabbMax - m_localAabbMin);
        btVector3 centre = btScalar(0.5) * (m_localAabbMax + m_localAabbMin);
        if (!m_children.size()) {
            half.setValue(0, 0, 0);
            centre.setValue(0, 0, 0);
        }
        half += btVector3(m_collisionMargin, m_collisionMargin, m_collisionMargin);
        const btMatrix3x3 abs_basis = t.getBasis().absolute();
        const btVector3 at = t(centre);
        const btVector3 extent = half.dot3(abs_basis[0], abs_basis[1], abs_basis[2]);
        lo = at - extent;
        hi = at + extent;
    }
};

// The pose a static or kinematic object's bounds were last worked out from, since it last came into
// Bullet (its shape changes only while it is out).
struct BoundsPose {
    btTransform pose;
    bool known = false;
};

// What a Bullet object's user index says it is.
enum ObjectKind { kBodyObject = 1, kColliderObject = 2 };

struct Body::Sim final : core::TransformWatcher {
    explicit Sim(Body& b) : body(&b) {}
    void transform_moved() override;

    Body* body;
    std::unique_ptr<btCompoundShape> compound = std::make_unique<BodyCompound>();
    std::unique_ptr<btRigidBody> rb;
    World* world = nullptr;           // while registered
    bool in_bullet = false;
    bool joined = false;              // placed in Bullet since it last became active
    bool needs_rebuild = true;        // its compound must be built again before the next step
    std::vector<Collider*> solids;    // the compound's children, in order
    btVector3 unit_inertia{1, 1, 1};  // inertia of the compound per kilogram

    // Settings as last given to Bullet.
    bool applied = false;
    float mass = 0, drag = 0, angular_drag = 0;
    bool gravity = true, kinematic = false, freeze = false;
    core::Vector3 com;
    int group = group::kDynamic;

    bool moved = false;               // moved by hand (or joined) since Bullet last had its pose; in the world's list
    int actions = 0;                  // actions (vehicles) stepped on it in Bullet
    bool awake = true;                // active after the last step; a sleeper's pose is left alone

    // A kinematic body's turning speed as Bullet worked it out between two poses of this same basis.
    btMatrix3x3 still_basis;
    btVector3 still_turn;
    btScalar still_dt = 0;            // 0 until worked out once
    BoundsPose bounds;                // while kinematic

    core::Vector3 pending_velocity, pending_angular;  // set before the body was in the world
    bool warned_mass = false;
    bool warned_world = false;
};

struct Collider::Sim final : core::TransformWatcher {
    explicit Sim(Collider& c) : collider(&c) {}
    void transform_moved() override;

    Collider* collider;
    World* world = nullptr;           // while registered
    std::uint32_t serial = 0;
    std::unique_ptr<btCollisionShape> shape;
    core::Vector3 built_dims, built_center, built_scale;
    bool built_trigger = false;
    bool needs_shape = true;

    std::unique_ptr<btCollisionObject> object;  // its own Bullet object when not part of a compound
    bool in_bullet = false;
    int group = group::kStatic;
    BoundsPose bounds;

    Body* owner = nullptr;            // the body whose compound holds it
    Body* link = nullptr;             // the body it moves with (the owner, or a trigger's body)
    int child_index = -1;

    bool moved = false;               // standalone, moved since Bullet last had its pose; in the world's list
    bool warned_world = false;
};

}  // namespace physics
