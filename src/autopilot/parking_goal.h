#pragma once
// The parking levels' goal: the marked bay, reached along the guide marks painted on the yard. The bus
// drives through the marks still ahead of it, slowly, and on into the bay until its nose meets the strip
// at the back that parks it. A stop the level shows comes first (the stop goal, after this one in the table).

#include "autopilot/goal.h"

namespace autopilot {

class ParkingGoal final : public GoalFinder {
public:
    std::optional<Goal> find(const core::Engine& engine) const override;
};

}  // namespace autopilot
