#include "autopilot/parking_goal.h"

#include "autopilot/course.h"
#include "modes/Parklevels.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace autopilot {

namespace {

using core::GameObject;
using core::Vector3;

// Between the cones: slow enough to hold the lane through every bend and to stop in the bay.
constexpr float kApproachSpeed = 14;

}  // namespace

std::optional<Goal> ParkingGoal::find(const core::Engine& engine) const {
    const Parklevels* bay = engine.find_object_of_type<Parklevels>();
    // Once the bus is parked the arrow is gone and there is nothing left to drive to.
    if (!bay || !bay->arrow || !bay->arrow->active_in_hierarchy()) return std::nullopt;
    const GameObject& bay_object = bay->game_object();
    const GameObject* level = bay_object.parent();
    const GameObject* bus = engine.find_with_tag("Player");
    if (!level || !bus) return std::nullopt;

    Goal goal;
    goal.what = bay_object.path();
    goal.marker = bay->arrow;
    goal.by_road = false;
    const core::Transform& t = bay_object.transform();
    // The middle of the strip that parks the bus.
    const auto* strip = bay_object.get_component<physics::BoxCollider>();
    goal.position = flat(t.position() + t.rotation() * (strip ? strip->center : Vector3::zero()));
    goal.forward = flat(t.forward());
    if (const GameObject* marks = level->find_child("Guide Marks")) {
        std::vector<Vector3> points;
        for (const auto& mark : marks->children()) points.push_back(flat(mark->transform().position()));
        if (!points.empty())
            goal.approach.assign(points.begin() + std::ptrdiff_t(first_ahead(points, bus->transform().position())),
                                 points.end());
    }
    goal.approach_speed = kApproachSpeed;
    return goal;
}

}  // namespace autopilot
