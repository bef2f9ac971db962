#pragma once

namespace core {
class Registry;
}

// The race's components: its starter and course markers, the opponent search, the speed zones, the
// camera effect, the race panels and the race clock.
void register_race_types(core::Registry& registry);
