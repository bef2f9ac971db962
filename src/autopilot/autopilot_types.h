#pragma once

namespace core {
class Registry;
}

namespace autopilot {

// "Autopilot" (engaged, state, goal, stuck_seconds and go_on for scripts; engage, disengage) and "RoadMap".
void register_autopilot_types(core::Registry& registry);

}  // namespace autopilot
