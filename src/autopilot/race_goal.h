#pragma once
// The races' goal: the finish line, reached down the player's side of the road (the left lane; the
// opponent starts on the right), as fast as the bus holds the road: a racing driver's speeds, not a bus
// driver's. A body in the way, the opponent got into this lane, is passed on the right rather than
// followed.

#include "autopilot/goal.h"

namespace autopilot {

class RaceGoal final : public GoalFinder {
public:
    std::optional<Goal> find(const core::Engine& engine) const override;
};

}  // namespace autopilot
