/*
 * Registers the body and collider types with their fields under text names, and finds the collider
 * or body behind a collision or an object. The FieldTraits specialization lets a ShapeSetting pass
 * through the registry as its plain value.
 */
#include "platform/physics/physics_types.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"

namespace core::detail {

// A shape setting reads and writes by name as its value, the write going through the setting.
template <class T>
struct FieldTraits<physics::ShapeSetting<T>> {
    static Value to_value(const physics::ShapeSetting<T>& setting) { return FieldTraits<T>::to_value(setting); }
    static bool from_value(const Value& v, physics::ShapeSetting<T>& out) {
        T value = out;
        // A value that does not convert leaves the setting as it was and reports nothing to the
        // world.
        if (!FieldTraits<T>::from_value(v, value)) return false;
        // Assigning through the setting tells the collider's world to compare shapes before the
        // next step; writing the stored value directly would leave the old shape in use.
        out = value;
        return true;
    }
};

}  // namespace core::detail

namespace physics {

void register_physics_types(core::Registry& r) {
    r.add<Body>("Body")
        .field("mass", &Body::mass)
        .field("drag", &Body::drag)
        .field("angular_drag", &Body::angular_drag)
        .field("use_gravity", &Body::use_gravity)
        .field("is_kinematic", &Body::is_kinematic)
        .field("freeze_rotation", &Body::freeze_rotation)
        .field("center_of_mass", &Body::center_of_mass);
    // Holds the fields common to the three shapes below, which name Collider as their base.
    r.add<Collider>("Collider").field("is_trigger", &Collider::is_trigger).field("center", &Collider::center);
    r.add<BoxCollider, Collider>("BoxCollider").field("size", &BoxCollider::size);
    r.add<SphereCollider, Collider>("SphereCollider").field("radius", &SphereCollider::radius);
    r.add<CapsuleCollider, Collider>("CapsuleCollider")
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

Collider* collider_of(const core::Collision& collision) {
    // Null when there is no other collider or it is not a physics Collider, so callers must check.
    return dynamic_cast<Collider*>(collision.other_collider.get());
}

Body* body_of(const core::Collision& collision) { return dynamic_cast<Body*>(collision.other_body.get()); }

Body* body_of(const core::GameObject& object) { return object.get_component_in_parent<Body>(); }

}  // namespace physics
