#include "platform/vehicle/ai_driver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/vehicle/controller.h"

namespace vehicle {

namespace {

using core::kRadToDeg;

core::Vector3 flat(core::Vector3 v) { return {v.x, 0, v.z}; }

// Degrees from a to b about the vertical, positive to the right.
float heading_change(core::Vector3 a, core::Vector3 b) {
    return std::atan2(a.z * b.x - a.x * b.z, a.x * b.x + a.z * b.z) * kRadToDeg;
}

}  // namespace

core::GameObject* AIDriver::waypoint(int index) const {
    if (index < 0 || std::size_t(index) >= waypoints.size()) return nullptr;
    return waypoints[std::size_t(index)].get();
}

int AIDriver::next_index(int index) const {
    const int n = int(waypoints.size());
    for (int step = 1; step <= n; ++step) {
        int i = index + step;
        if (i >= n) {
            if (!loop) return -1;
            i -= n;
        }
        if (waypoint(i)) return i;
    }
    return -1;
}

void AIDriver::restart() {
    current = 0;
    finished_ = false;
}

void AIDriver::hold() const {
    if (Controller* c = controller()) c->input = DriverInput{0, 0, 0, true};
}

void AIDriver::awake() {
    controller_ = game_object().get_component<Controller>();
    if (!enabled()) hold();
}

void AIDriver::start() {
    if (!controller_) controller_ = game_object().get_component<Controller>();
    if (!controller())
        engine().log().error(services::cat("AIDriver on ", game_object().path(), ": no vehicle controller on the object"));
}

void AIDriver::on_disable() { hold(); }

void AIDriver::fixed_update() {
    Controller* c = controller();
    if (!c) return;
    if (finished_ || waypoints.empty()) {
        hold();
        return;
    }
    const core::Transform& t = transform();
    const core::Vector3 at = t.position();

    if (!waypoint(current)) {
        const int next = next_index(current);
        if (next < 0) {
            if (!warned_) {
                engine().log().warning(services::cat("AIDriver on ", game_object().path(), ": no waypoint left to drive to"));
                warned_ = true;
            }
            finished_ = true;
            hold();
            return;
        }
        current = next;
    }
    core::Vector3 goal = waypoint(current)->transform().position();
    while (core::Vector3::distance(flat(goal), flat(at)) < reach_distance) {
        const int next = next_index(current);
        if (next < 0) {
            finished_ = true;
            hold();
            return;
        }
        current = next;
        goal = waypoint(current)->transform().position();
    }

    const core::Vector3 to_goal = flat(goal - at);
    const float distance = to_goal.magnitude();
    const float off = heading_change(flat(t.forward()), to_goal);
    const float speed = c->speed();

    float wanted = std::min(max_speed, c->tuning.top_speed);
    // Slow enough, by the time the waypoint is reached, for the turn that follows it (or to stop at
    // the last one).
    float turn_speed = 0;
    if (const int after = next_index(current); after >= 0) {
        const core::Vector3 onward = flat(waypoint(after)->transform().position() - goal);
        const float turn = std::abs(heading_change(to_goal, onward));
        const float sharp = core::clamp01(turn / 90.0f);
        turn_speed = wanted + (std::min(corner_speed, wanted) - wanted) * sharp;
    }
    const float room = std::max(0.0f, distance - reach_distance);
    const float allowed = std::sqrt(std::pow(turn_speed / 3.6f, 2.0f) + 2 * braking * room) * 3.6f;
    wanted = std::min(wanted, allowed);
    // Pointing well away from the waypoint (after a turn, or pushed aside): take it slowly.
    if (std::abs(off) > 45) wanted = std::min(wanted, corner_speed);

    DriverInput in;
    in.steer = std::clamp(off / std::max(1.0f, c->tuning.max_steer_angle), -1.0f, 1.0f);
    const float gap = wanted - speed;
    if (gap > 0) in.throttle = core::clamp01(gap / 4);
    else if (gap < -2) in.brake = core::clamp01(-gap / 8);
    // The brake reverses at a standstill; hold still instead when the plan is to stand.
    if (in.brake > 0 && speed < 2) {
        in.brake = 0;
        in.handbrake = true;
    }
    c->input = in;
}

}  // namespace vehicle
