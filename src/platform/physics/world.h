#pragma once
// The physics world: a Bullet dynamics world stepped by the engine's frame loop at the fixed step
// (physics_step), followed at once by the contact events of that step.
//
// One step:
//   1. bodies and colliders that joined, left or changed shape since the last step are placed
//   2. settings written to bodies are applied; an object moved by hand since the pose we last wrote
//      is teleported there (kinematic bodies follow their transforms)
//   3. Bullet steps once by dt (raycast vehicles and other actions run inside the step)
//   4. dynamic bodies write their pose back to their objects
//   5. touching collider pairs are diffed against the last step into enter, stay and exit events and
//      delivered to the components of each collider's object and of its body's object whose types
//      override that event's hook (a pair with a trigger in it is only asked whether its shapes touch,
//      so its events carry no contact point)
//
// Events follow the usual rules: a trigger reports any other collider as long as one of the two has a
// body; solid colliders report collisions only when one side is a non-kinematic body. A collider that
// leaves the world (disabled, object hidden or destroyed) drops its contacts without exit events, and
// gets fresh enter events when it comes back.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"

class btActionInterface;
class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace physics {

class Body;
class Collider;

class World final : public core::Module {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World() override;

    void physics_step(float dt) override;

    core::Vector3 gravity() const { return gravity_; }
    void set_gravity(core::Vector3 gravity);

    // An action (a raycast vehicle) stepped inside the world's step while its body is in the world.
    // The caller keeps the action alive until remove_action.
    void add_action(Body& body, btActionInterface& action);
    void remove_action(btActionInterface& action);

    // Whether bodies at rest may fall asleep (the default, as in Bullet); off, every body is simulated
    // every step.
    void set_sleeping(bool allowed);
    bool sleeping() const { return sleeping_; }

    // Collider pairs touching after the last step.
    std::size_t contact_count() const { return contacts_.size(); }
    std::size_t body_count() const { return bodies_.size(); }
    std::size_t collider_count() const { return colliders_.size(); }

    btDiscreteDynamicsWorld& bullet_world();

    // Called by Body and Collider as they become active and inactive.
    void add_body(Body& body);
    void remove_body(Body& body);
    void add_collider(Collider& collider);
    void remove_collider(Collider& collider);
    // Called by a collider in the world when one of its shape settings is written.
    void shape_setting_written() { shapes_to_check_ = true; }
    // Called when the transform of a body or collider in the world moves; Bullet gets the new pose at the
    // next step.
    void body_moved(Body& body);
    void collider_moved(Collider& collider);

    // The collider a contact of this Bullet object at this child index stands for.
    static Collider* collider_at(const btCollisionObject& object, int child_index);

    struct Contact {
        std::uint64_t key;  // the two colliders' serials, lower one first
        Collider* a;
        Collider* b;
        bool trigger;
        core::Vector3 point;
        std::uint32_t order;  // among this step's points, so the first point of a pair is the one kept
    };

private:
    friend class Body;
    struct Bullet;
    struct TriggerOverlap;
    struct TriggerPairs;
    struct KinematicWorld;
    struct ActionSlot;
    struct PairFilter;
    struct Event;

    // The body a Bullet object moves with, if any.
    static const Body* link_of(const btCollisionObject& object);

    void place();
    // Whether Bullet has the body's settings as they stand (apply_body would do nothing).
    static bool settings_applied(const Body& body);
    void apply_body(Body& body);
    void set_kind(Body& body);
    void update_activation(Body& body);
    void wake_static(btCollisionObject& object);
    // A standalone collider whose transform moved since our last look.
    void apply_collider(Collider& collider);
    void sync_actions();
    void write_back();
    void diff_and_deliver();
    void detach_body(Body& body);
    void attach_body(Body& body);
    void detach_standalone(Collider& collider);
    void attach_standalone(Collider& collider);
    void rebuild_compound(Body& body);
    void forget_contacts_of(const Collider& collider);
    Body* body_above(const Collider& collider) const;

    std::vector<TriggerOverlap*> trigger_pairs_;  // Bullet's pairs with a trigger on one side; outlives bullet_
    std::unique_ptr<Bullet> bullet_;
    core::Vector3 gravity_{0, -9.81f, 0};
    std::vector<Body*> bodies_;        // registered, in the order they became active
    std::vector<Collider*> colliders_;
    std::vector<Body*> moved_bodies_;          // since the last step; each marked moved, or placed since
    std::vector<Collider*> moved_colliders_;   // standalone ones moved since the last step
    std::vector<std::unique_ptr<ActionSlot>> actions_;
    std::vector<Contact> contacts_;    // touching after the last step, sorted by key
    std::vector<Contact> scratch_;
    std::vector<Event> events_;                        // kept between steps, so a step allocates nothing
    std::vector<btCollisionObject*> woken_statics_;    // awake for this one step
    bool sleeping_ = true;
    std::uint32_t next_serial_ = 1;
    bool placing_needed_ = false;
    bool shapes_to_check_ = false;  // a collider joined or had a shape setting written since the last step
};

}  // namespace physics
