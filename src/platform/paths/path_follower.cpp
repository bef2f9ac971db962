#include "platform/paths/path_follower.h"

#include <cmath>

#include "platform/core/engine.h"

namespace paths {

namespace {
// How far above or below a waypoint something else (a body on the ground) may hold the walker.
constexpr float kHeldOffPath = 0.25f;
}  // namespace

core::GameObject* PathFollower::target_at(int index) const {
    if (index < 0 || std::size_t(index) >= waypoints.size()) return nullptr;
    return waypoints[std::size_t(index)].get();
}

void PathFollower::restart() {
    current = 0;
    finished_ = false;
    faced_ = nullptr;
}

void PathFollower::start() {
    for (std::size_t i = 0; i < waypoints.size(); ++i)
        if (!waypoints[i] && !warned_) {
            engine().log().warning(services::cat("PathFollower on ", game_object().path(), ": waypoint ", i,
                                                 " is empty; it is skipped"));
            warned_ = true;
        }
}

void PathFollower::update() {
    if (paused || finished_ || waypoints.empty()) return;
    float budget = speed * engine().time().delta_time();
    if (!(budget > 0)) return;
    core::Transform& t = transform();
    const bool left_alone = t.version() == left_at_;
    core::Vector3 at = t.position();
    core::Vector3 heading;
    core::GameObject* heading_to = nullptr;
    // Each pass reaches at most one waypoint; the cap stops a path whose points all coincide.
    for (std::size_t pass = 0; pass <= waypoints.size() && budget > 0; ++pass) {
        if (current < 0 || std::size_t(current) >= waypoints.size()) current = 0;
        core::GameObject* target = target_at(current);
        if (target) {
            const core::Vector3 goal = target->transform().position();
            const core::Vector3 to_goal = goal - at;
            const float distance = to_goal.magnitude();
            const float flat_distance = core::Vector3{to_goal.x, 0, to_goal.z}.magnitude();
            // A walker whose body stands it on the ground is held a little below its path: being over the
            // waypoint counts as reaching it, at the height where it stands.
            const bool held_below = std::abs(to_goal.y) <= kHeldOffPath && flat_distance <= budget;
            if (distance > budget && !held_below) {
                heading = to_goal;
                heading_to = target;
                at += to_goal * (budget / distance);
                break;
            }
            if (distance > 1e-6f) {
                heading = to_goal;
                heading_to = target;
            }
            if (distance > budget) {
                at = {goal.x, at.y, goal.z};
                budget -= flat_distance;
            } else {
                at = goal;
                budget -= distance;
            }
        }
        if (std::size_t(current) + 1 < waypoints.size()) {
            ++current;
        } else if (loop) {
            current = 0;
        } else {
            finished_ = true;
            break;
        }
    }
    t.set_position(at);
    if (face_direction) {
        // Walking on at the same waypoint, with nothing else having moved either of them, it already
        // faces the way it goes: turning it again would only redo the same sum.
        const std::uint64_t goal_version = heading_to ? heading_to->transform().version() : 0;
        const bool same_leg = left_alone && heading_to == faced_ && goal_version == faced_version_;
        const core::Vector3 flat{heading.x, 0, heading.z};
        if (!same_leg && flat.sqr_magnitude() > 1e-12f) {
            t.set_rotation(core::Quaternion::look_rotation(flat));
            faced_ = heading_to;
            faced_version_ = goal_version;
        }
    }
    left_at_ = t.version();
}

PathFollower* follower_of(const core::GameObject& object) { return object.get_component_in_parent<PathFollower>(); }

void register_paths_types(core::Registry& r) {
    r.add<PathFollower>("PathFollower")
        .field("waypoints", &PathFollower::waypoints)
        .field("speed", &PathFollower::speed)
        .field("loop", &PathFollower::loop)
        .field("face_direction", &PathFollower::face_direction)
        .field("paused", &PathFollower::paused)
        .field("current", &PathFollower::current)
        .method("pause", &PathFollower::pause)
        .method("resume", &PathFollower::resume)
        .method("restart", &PathFollower::restart);
}

}  // namespace paths
