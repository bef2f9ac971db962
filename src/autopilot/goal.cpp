#include "autopilot/goal.h"

#include "autopilot/stop_goal.h"

namespace autopilot {

namespace {

// Asked in this order; the first goal found is driven to. More particular goals come first.
const StopGoal kStopGoal;
const GoalFinder* const kFinders[] = {
    &kStopGoal,
};

}  // namespace

std::optional<Goal> find_goal(const core::Engine& engine) {
    for (const GoalFinder* finder : kFinders)
        if (auto goal = finder->find(engine)) return goal;
    return std::nullopt;
}

}  // namespace autopilot
