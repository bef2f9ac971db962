#pragma once
// What the autopilot drives to: the goal the level shows the player now.
//
// Each kind of goal has a finder that looks for it in the scene the way a player looks at the screen
// (the stop the guide arrow points at, a marked bay, the race line) and says where it is, how to get
// there and how to arrive. The autopilot asks the finders in the order of the table in goal.cpp and takes
// the first goal found; with none, it holds the bus still.
//
// A new mode adds its goal with one file pair here, a GoalFinder for what its levels show (see
// stop_goal.cpp), and one line in that table, placed before the finders it must win over (the
// passenger stop is the most general, so it comes last). Its levels are then driven, and played by
// scripts/playtest, without a change to the autopilot.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace autopilot {

struct Goal {
    std::string what;                     // for the log and the playtest: the goal object's path
    core::Ref<core::GameObject> marker;   // the goal holds while this object is shown
    core::Vector3 position;               // where the bus must be at the end
    core::Vector3 forward;                // the way it should face there; zero: either way
    bool by_road = true;                  // along the scene's road graph; false: straight at it
    // Driven through after the roads and before `position`, in order (a bay's approach, a race line).
    std::vector<core::Vector3> approach;
    // The approach is a smooth line already (a race course's lane): driven as it is, its corners not rounded.
    bool smooth = false;
    float arrival_speed = 0;              // km/h at `position`: 0 to stop inside it
    float approach_speed = 0;             // km/h cap over the approach and the last approach_distance m; 0: none
    float approach_distance = 0;
    float overshoot = 3;                  // the course runs this far past `position`, so the bus stops inside
    // How the way there is driven when the goal knows better than the scene's roads (a race): km/h on the
    // straight, and m/s² of sideways pull in a bend and of braking. 0 leaves the scene's.
    float cruise_speed = 0, corner_grip = 0, braking = 0;
    // A body in the way ahead is passed this many metres to the right of the course (left when negative)
    // rather than followed; 0 follows it.
    float pass_offset = 0;
};

class GoalFinder {
public:
    virtual ~GoalFinder() = default;
    // The goal of this kind the scene shows now, if it shows one.
    virtual std::optional<Goal> find(const core::Engine& engine) const = 0;
};

// The goal the level shows now, from the first finder of the table that finds one.
std::optional<Goal> find_goal(const core::Engine& engine);

}  // namespace autopilot
