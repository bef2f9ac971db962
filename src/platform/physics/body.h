#pragma once
// A rigid body. It is simulated together with the solid colliders on its object and below it (down to
// the next body); its settings are public fields and take effect before the next physics step, so scene
// data, the game and the automation interface may all write them directly.
//
// A body at rest falls asleep as Bullet's bodies do (about 2 s below Bullet's speed thresholds) and is
// not simulated until something wakes it: a contact with a moving body, a force or velocity set on it,
// a hand-made move, a change of its settings. Kinematic bodies and bodies that carry a vehicle never
// sleep. A sleeper keeps its contacts as they were, so its triggers report stay until it moves off.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

class btRigidBody;

namespace physics {

enum class ForceMode {
    Force,           // newtons, over the next step
    Acceleration,    // m/s², over the next step, whatever the mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // m/s, at once, whatever the mass
};

class Body : public core::Component {
public:
    float mass = 1;                  // kg; a value of 0 or less is logged and read as 0.001
    float drag = 0;                  // linear: velocity is divided by (1 + drag × step) each step
    float angular_drag = 0.05f;      // the same for the angular velocity
    bool use_gravity = true;
    bool is_kinematic = false;       // moved only through its transform; contacts never push it
    bool freeze_rotation = false;    // contacts and forces never turn it
    core::Vector3 center_of_mass;    // in the object's local space (unscaled)

    Body();
    Body(const Body& other);  // the settings only
    ~Body() override;

    // World space: m/s and degrees per second. Zero for a body not in the world yet, unless set.
    core::Vector3 velocity() const;
    void set_velocity(core::Vector3 velocity);
    core::Vector3 angular_velocity() const;
    void set_angular_velocity(core::Vector3 degrees_per_second);
    // Dropped (and logged) for a kinematic body or one not in the world.
    void add_force(core::Vector3 force, ForceMode mode = ForceMode::Force);

    // Applied at once: a body made kinematic stops dead where it is; released, it falls and can be
    // pushed again, starting from rest.
    void set_kinematic(bool kinematic);

    // In the simulation: enabled, its object active, a physics world present.
    bool in_world() const;
    // In the world, at rest and left out of the simulation until something wakes it.
    bool sleeping() const;

    // The Bullet body, for the vehicle package. It lives as long as this component, in or out of the
    // world; its pose is the centre of mass, not the object's origin.
    btRigidBody& bullet_body();

    void on_enable() override;
    void on_disable() override;

    struct Sim;  // Bullet-side state, kept by the world

private:
    friend class World;
    std::unique_ptr<Sim> sim_;
};

}  // namespace physics
