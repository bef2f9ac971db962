/*
 * Passes a body's settings and motion between its callers and its Bullet rigid body. Velocities go
 * straight to Bullet while the body is in it and otherwise wait in the Sim's pending fields,
 * whereas forces have no such store and are dropped. Enabling hands the body to the world service,
 * and disabling takes it out through the world pointer held in the Sim.
 */
#include "platform/physics/body.h"

#include <numbers>

#include "platform/core/engine.h"
#include "platform/physics/internal.h"
#include "platform/physics/world.h"

namespace physics {

namespace {
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
}

Body::Body() : sim_(std::make_unique<Sim>(*this)) {}

// The copy gets a Sim of its own, so it starts unregistered, with no Bullet body and no pending
// velocity.
Body::Body(const Body& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angular_drag(other.angular_drag),
      use_gravity(other.use_gravity),
      is_kinematic(other.is_kinematic),
      freeze_rotation(other.freeze_rotation),
      center_of_mass(other.center_of_mass),
      sim_(std::make_unique<Sim>(*this)) {}

Body::~Body() = default;

btRigidBody& Body::bullet_body() {
    // Built on first use, then kept. Sim declares the compound before rb, so the compound outlives
    // the rigid body that points to it.
    if (!sim_->rb) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, sim_->compound.get(), btVector3(1, 1, 1));
        sim_->rb = std::make_unique<btRigidBody>(info);
        sim_->rb->setUserPointer(this);
        // The user pointer is untyped; this index tells a reader which type to cast it to.
        sim_->rb->setUserIndex(kBodyObject);
    }
    return *sim_->rb;
}

bool Body::in_world() const { return sim_->world != nullptr; }

bool Body::sleeping() const { return sim_->in_bullet && !sim_->rb->isActive(); }

core::Vector3 Body::velocity() const {
    return sim_->in_bullet ? from_bt(sim_->rb->getLinearVelocity()) : sim_->pending_velocity;
}

void Body::set_velocity(core::Vector3 v) {
    if (sim_->in_bullet) {
        // Tests the kinematic state last given to Bullet, not the public field. A velocity for a
        // kinematic body is dropped without a log.
        if (!sim_->kinematic) {
            sim_->rb->setLinearVelocity(to_bt(v));
            sim_->rb->activate();
        }
    } else {
        sim_->pending_velocity = v;
    }
}

core::Vector3 Body::angular_velocity() const {
    // Bullet works in radians and the pending value is already in degrees, so only the first is
    // converted: pi rad/s reads as 180.
    return sim_->in_bullet ? from_bt(sim_->rb->getAngularVelocity()) * kRadToDeg : sim_->pending_angular;
}

void Body::set_angular_velocity(core::Vector3 degrees_per_second) {
    if (sim_->in_bullet) {
        if (!sim_->kinematic) {
            sim_->rb->setAngularVelocity(to_bt(degrees_per_second / kRadToDeg));
            sim_->rb->activate();
        }
    } else {
        sim_->pending_angular = degrees_per_second;
    }
}

void Body::add_force(core::Vector3 force, ForceMode mode) {
    // Both flags count, since is_kinematic may have been written directly and not have reached
    // Bullet yet.
    if (!sim_->in_bullet || sim_->kinematic || is_kinematic) {
        engine().log().warning(services::cat("physics: add_force on ", game_object().path(),
                                             " ignored: the body is kinematic or not in the world"));
        return;
    }
    btRigidBody& rb = *sim_->rb;
    rb.activate();
    const btVector3 f = to_bt(force);
    switch (mode) {
        case ForceMode::Force: rb.applyCentralForce(f); break;
        // Dividing by the inverse mass multiplies by the mass: 3 m/s² on 4 kg gives 12 N.
        case ForceMode::Acceleration: rb.applyCentralForce(f / rb.getInvMass()); break;
        case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: rb.setLinearVelocity(rb.getLinearVelocity() + f); break;
    }
}

void Body::set_kinematic(bool kinematic) {
    is_kinematic = kinematic;
    // Outside Bullet the field alone is set, and there is nothing to update yet.
    if (sim_->world && sim_->in_bullet) sim_->world->apply_body(*this);
}

void Body::on_enable() {
    auto* world = engine().find_service<World>();
    if (!world) {
        if (!sim_->warned_world) {
            engine().log().error(services::cat("physics: ", game_object().path(),
                                               " has a body but no physics::World module was added; it is not simulated"));
            sim_->warned_world = true;
        }
        return;
    }
    world->add_body(*this);
}

void Body::on_disable() {
    if (sim_->world) sim_->world->remove_body(*this);
}

}  // namespace physics
