#pragma once
// An engine with a physics world, one physics step per frame, and helpers that build bodies and
// colliders and record the contact events they get.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/world.h"
#include "support/test_engine.h"

namespace physics_testing {

using Journal = std::vector<std::string>;

// Writes "<own object> <event> <other object>/<other tag>" for every contact event it gets.
class ContactLog : public core::Component {
public:
    explicit ContactLog(Journal& journal) : journal_(&journal) {}
    void on_trigger_enter(const core::Collision& c) override { note("trigger_enter", c); }
    void on_trigger_stay(const core::Collision& c) override { note("trigger_stay", c); }
    void on_trigger_exit(const core::Collision& c) override { note("trigger_exit", c); }
    void on_collision_enter(const core::Collision& c) override { note("collision_enter", c); }
    void on_collision_stay(const core::Collision& c) override { note("collision_stay", c); }
    void on_collision_exit(const core::Collision& c) override { note("collision_exit", c); }

private:
    void note(const char* what, const core::Collision& c) {
        journal_->push_back(game_object().name() + " " + what + " " + (c.other ? c.other->name() + "/" + c.other->tag() : "?"));
    }
    Journal* journal_;
};

enum class Kind { Static, Dynamic, Kinematic };

struct PhysicsFixture : ::testing::Test {
    testing_support::TestEngine t;
    physics::World& world = t.engine.add_module<physics::World>();

    PhysicsFixture() { physics::register_physics_types(t.engine.registry()); }

    // One frame of exactly one physics step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) t.engine.frame(core::Time::kFixedStep);
    }

    core::GameObject& box(const std::string& name, core::Vector3 position, core::Vector3 size, Kind kind,
                          bool trigger = false) {
        core::GameObject& o = t.engine.create_object(name);
        o.transform().set_position(position);
        if (kind != Kind::Static) {
            auto& b = o.add_component<physics::Body>();
            b.is_kinematic = kind == Kind::Kinematic;
            b.use_gravity = false;
        }
        auto& c = o.add_component<physics::BoxCollider>();
        c.size = size;
        c.is_trigger = trigger;
        return o;
    }
};

}  // namespace physics_testing
