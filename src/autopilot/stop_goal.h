#pragma once
// The passenger levels' goal: the stop the guide arrow points at. Each stop carries a marker tagged
// "direction" that is shown while the stop is the one to drive to; the bus stops inside the stop, in
// its lane, facing the marker's way.

#include "autopilot/goal.h"

namespace autopilot {

class StopGoal final : public GoalFinder {
public:
    std::optional<Goal> find(const core::Engine& engine) const override;
};

}  // namespace autopilot
