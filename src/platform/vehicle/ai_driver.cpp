#include "platform/vehicle/ai_driver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/vehicle/controller.h"

namespace vehicle {

namespace {

using core::kRadToDeg;
// Tipped further than this from upright (its up axis below this height), it cannot drive on.
constexpr float kUpright = 0.5f;
// Below this speed (km/h) it stands still; above the second it is driving well.
constexpr float kStandstill = 1.5f;
constexpr float kDrivingWell = 10;
// Further off its heading than this (degrees), a waypoint lies behind it.
constexpr float kBehind = 100;
// Driving well this long, the back-offs before are forgiven.
constexpr float kForgive = 5;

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

int AIDriver::previous_index(int index) const {
    const int n = int(waypoints.size());
    for (int step = 1; step <= n; ++step) {
        int i = index - step;
        if (i < 0) {
            if (!loop) return -1;
            i += n;
        }
        if (waypoint(i)) return i;
    }
    return -1;
}

void AIDriver::restart() {
    current = 0;
    finished_ = false;
    stuck_ = turned_ = off_line_ = backing_ = moving_ = 0;
    back_offs_ = 0;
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
    // Reached, or gone by close at hand (run wide of a tight bend, a waypoint left behind would have it
    // circle round it for good).
    auto passed = [&](core::Vector3 p) {
        const float d = core::Vector3::distance(flat(p), flat(at));
        return d < reach_distance || (d < 2 * reach_distance && std::abs(heading_change(flat(t.forward()), flat(p - at))) > kBehind);
    };
    while (passed(goal)) {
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
    if (recover && recovering(*c, wanted)) return;
    c->input = in;
    last_steer_ = in.steer;
}

float AIDriver::line_distance(core::Vector3 at) const {
    const core::Vector3 to = flat(waypoint(current)->transform().position());
    const int before = previous_index(current);
    const core::Vector3 p = flat(at);
    if (before < 0) return core::Vector3::distance(p, to);
    const core::Vector3 from = flat(waypoint(before)->transform().position());
    const core::Vector3 along = to - from;
    const float length2 = core::Vector3::dot(along, along);
    const float u = length2 > 1e-6f ? std::clamp(core::Vector3::dot(p - from, along) / length2, 0.0f, 1.0f) : 0.0f;
    return core::Vector3::distance(p, from + along * u);
}

bool AIDriver::recovering(Controller& c, float wanted) {
    const physics::Body* body = c.body();
    if (!body || body->is_kinematic) return false;
    const float dt = engine().time().fixed_delta_time();
    const core::Transform& t = transform();
    if (t.position().y < fall_height) {
        put_back("fell off the world");
        return true;
    }
    turned_ = t.up().y < kUpright ? turned_ + dt : 0;
    off_line_ = line_distance(t.position()) > off_line_distance ? off_line_ + dt : 0;
    if (backing_ <= 0) {
        const float speed = c.speed();
        if (wanted > 3 && std::abs(speed) < kStandstill) stuck_ += dt;
        else if (std::abs(speed) > 3) stuck_ = 0;
        moving_ = speed > kDrivingWell ? moving_ + dt : 0;
        if (moving_ > kForgive) back_offs_ = 0;
        const char* why = turned_ >= reset_seconds                       ? "lay turned over"
                          : off_line_ >= reset_seconds                   ? "was off its line"
                          : stuck_ >= stuck_seconds && back_offs_ >= 2   ? "was stuck"
                                                                         : nullptr;
        if (why) {
            put_back(why);
            return true;
        }
        if (stuck_ >= stuck_seconds) {
            stuck_ = 0;
            backing_ = back_off_seconds;
            ++back_offs_;
        }
    }
    if (backing_ <= 0) return false;
    backing_ -= dt;
    // The brake reverses a bus at a standstill; the wheels turned the other way swing its nose clear.
    c.input = DriverInput{0, 1, -last_steer_, false};
    return true;
}

void AIDriver::put_back(const char* why) {
    const int before = previous_index(current);
    const core::GameObject* at = waypoint(before >= 0 ? before : current);
    const core::GameObject* towards = waypoint(before >= 0 ? current : next_index(current));
    if (!at) return;
    const core::Vector3 place = at->transform().position();
    core::Vector3 ahead = towards ? flat(towards->transform().position() - place) : flat(at->transform().forward());
    if (ahead.magnitude() < 1e-3f) ahead = flat(at->transform().forward());
    const float heading = std::atan2(ahead.x, ahead.z) * kRadToDeg;
    transform().set_position_and_rotation(place + core::Vector3{0, 0.3f, 0}, core::Quaternion::euler(0, heading, 0));
    if (physics::Body* body = controller() ? controller()->body() : nullptr) {
        body->set_velocity(core::Vector3::zero());
        body->set_angular_velocity(core::Vector3::zero());
    }
    stuck_ = turned_ = off_line_ = backing_ = moving_ = 0;
    back_offs_ = 0;
    ++recoveries;
    if (Controller* c = controller()) c->input = DriverInput{};
    engine().log().info(services::cat("AIDriver on ", game_object().path(), ": ", why, "; back on its line at ",
                                      at->name()));
}

}  // namespace vehicle
