#include "autopilot/stop_goal.h"

#include "platform/core/game_object.h"

namespace autopilot {

std::optional<Goal> StopGoal::find(const core::Engine& engine) const {
    core::GameObject* marker = engine.find_with_tag("direction");
    if (!marker) return std::nullopt;
    Goal goal;
    goal.what = marker->parent() ? marker->parent()->path() : marker->path();
    goal.marker = core::Ref<core::GameObject>(*marker);
    goal.position = marker->transform().position();
    goal.forward = marker->transform().forward();
    // The bus is held the moment it touches the stop, most of a bus length before the marker: come in slowly.
    goal.approach_speed = 10;
    goal.approach_distance = 14;
    return goal;
}

}  // namespace autopilot
