#include "autopilot/goal.h"

#include "autopilot/parking_goal.h"
#include "autopilot/race_goal.h"
#include "autopilot/stop_goal.h"

namespace autopilot {

namespace {

// Asked in this order; the first goal found is driven to. More particular goals come first, but a stop
// the level shows comes before the bay a parking level shows all along.
const RaceGoal kRaceGoal;
const StopGoal kStopGoal;
const ParkingGoal kParkingGoal;
const GoalFinder* const kFinders[] = {
    &kRaceGoal,
    &kStopGoal,
    &kParkingGoal,
};

}  // namespace

std::optional<Goal> find_goal(const core::Engine& engine) {
    for (const GoalFinder* finder : kFinders)
        if (auto goal = finder->find(engine)) return goal;
    return std::nullopt;
}

}  // namespace autopilot
