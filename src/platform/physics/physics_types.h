#pragma once
// Registration of the physics component types and typed views of contact reports.

#include "platform/core/component.h"

namespace core {
class GameObject;
class Registry;
}  // namespace core

namespace physics {

class Body;
class Collider;

// "Body", "Collider" (the base), "BoxCollider", "SphereCollider", "CapsuleCollider".
void register_physics_types(core::Registry& registry);

// The other side of a contact: its collider, and its body when it has one.
Collider* collider_of(const core::Collision& collision);
Body* body_of(const core::Collision& collision);

// The body on this object or the nearest one above it.
Body* body_of(const core::GameObject& object);

}  // namespace physics
