/*
 * Turns collider settings and an object's scale into Bullet shapes, and enters colliders into the
 * world or takes them out as they are enabled and disabled. A changed setting is only reported to
 * the world here; the shape itself comes from make_shape, which returns a new one owned by the
 * caller.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/internal.h"
#include "platform/physics/world.h"

namespace physics {

namespace {

core::Vector3 abs3(core::Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

// Bullet keeps a margin inside boxes; on small ones the default would eat the whole box.
void fit_margin(btConvexInternalShape& shape, float smallest_half_extent) {
    // A fifth of the smallest half extent, at most 0.04: a half extent of 0.05 gives 0.01, one of
    // 0.5 gives 0.04.
    shape.setMargin(std::min(btScalar(0.04), btScalar(std::max(smallest_half_extent, 0.0f) * 0.2f)));
}

}  // namespace

Collider::Collider() : sim_(std::make_unique<Sim>(*this)) {}

// Each setting is bound to this collider, because its owner pointer decides whose world hears of a
// write. Constructing a setting reports nothing, so it is fine that sim_ is still unset at that
// point.
Collider::Collider(const Collider& other)
    : Component(other), is_trigger(*this, other.is_trigger), center(*this, other.center), sim_(std::make_unique<Sim>(*this)) {}

Collider::~Collider() = default;

Body* Collider::attached_body() const { return sim_->world ? sim_->link : nullptr; }

bool Collider::in_world() const { return sim_->world != nullptr; }

void Collider::shape_setting_written() {
    if (sim_->world) sim_->world->shape_setting_written();
}

void Collider::on_enable() {
    auto* world = engine().find_service<World>();
    if (!world) {
        if (!sim_->warned_world) {
            engine().log().error(services::cat("physics: ", game_object().path(),
                                               " has a collider but no physics::World module was added; it is not simulated"));
            sim_->warned_world = true;
        }
        return;
    }
    world->add_collider(*this);
}

void Collider::on_disable() {
    if (sim_->world) sim_->world->remove_collider(*this);
}

std::unique_ptr<btCollisionShape> BoxCollider::make_shape(core::Vector3 scale) const {
    // Absolute values keep a mirrored object's extents positive: size 2 at scale -3 gives a half
    // extent of 3.
    const core::Vector3 half = abs3(size.get().scaled(scale)) * 0.5f;
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    fit_margin(*shape, std::min({half.x, half.y, half.z}));  // setMargin keeps the outer extents
    return shape;
}

std::unique_ptr<btCollisionShape> SphereCollider::make_shape(core::Vector3 scale) const {
    const core::Vector3 s = abs3(scale);
    // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 3, 2)
    // becomes 1.5.
    return std::make_unique<btSphereShape>(std::abs(radius.get()) * std::max({s.x, s.y, s.z}));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::make_shape(core::Vector3 scale) const {
    const core::Vector3 s = abs3(scale);
    // A direction out of range falls to the nearest axis, so 5 means z.
    const int axis = std::clamp(direction.get(), 0, 2);
    const float along = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
    const float across = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    const float r = std::abs(radius.get()) * across;
    // Bullet's capsule height leaves out the caps: height 2 with radius 0.5 gives a cylinder of 1.
    // A height below twice the radius gives 0, which is a sphere.
    const float cylinder = std::max(0.0f, std::abs(height.get()) * along - 2 * r);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace physics
