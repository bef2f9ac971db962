#include "autopilot/race_goal.h"

#include "autopilot/course.h"
#include "modes/RacingLevelHandling.h"
#include "platform/core/game_object.h"

namespace autopilot {

namespace {

using core::Vector3;

// What a bus holds on the race courses' asphalt, at the speeds it races.
constexpr float kCornerGrip = 6.5f;  // m/s²
// Well inside what a bus's brakes give (over 3 m/s²): the AI driver brakes harder the further it is above
// the speed, so it needs some room to catch up with the plan.
constexpr float kBraking = 2.2f;     // m/s²
// Flat out: the bus's own top speed is the limit.
constexpr float kFlatOut = 200;

}  // namespace

std::optional<Goal> RaceGoal::find(const core::Engine& engine) const {
    const auto* course = engine.find_object_of_type<RacingLevelHandling>();
    if (!course || !course->finish_line || course->road_line.size() < 2) return std::nullopt;
    const core::GameObject* bus = engine.find_with_tag("Player");
    if (!bus) return std::nullopt;

    const std::vector<Vector3>& road = course->road_line;
    std::vector<Vector3> lane;
    for (std::size_t i = 0; i < road.size(); ++i) {
        const Vector3 along = i + 1 < road.size() ? road[i + 1] - road[i] : road[i] - road[i - 1];
        lane.push_back(flat(road[i]) - right_of(along) * (course->road_width / 4));
    }
    Goal goal;
    goal.what = course->finish_line->path();
    goal.marker = course->finish_line;
    goal.by_road = false;
    goal.position = lane.back();
    goal.approach.assign(lane.begin() + std::ptrdiff_t(first_ahead(lane, bus->transform().position())), lane.end() - 1);
    goal.smooth = true;
    goal.overshoot = 0;
    // The finish line stops the bus; up to it, and past it, nothing does.
    goal.arrival_speed = kFlatOut;
    goal.cruise_speed = kFlatOut;
    goal.corner_grip = kCornerGrip;
    goal.braking = kBraking;
    goal.pass_offset = course->road_width / 2;
    return goal;
}

}  // namespace autopilot
