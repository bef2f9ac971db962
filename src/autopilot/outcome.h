#pragma once
// A level's result as the game reports it: every mode sends the analytics event "GamePlay" with one
// parameter whose key ends in "_LevelStart", "_LevelWin" or "_LevelFailed" ("M1_LevelWin", "M3_LevelFailed").

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/services/analytics.h"

namespace autopilot {

enum class Outcome { None, Started, Won, Failed };

// What an event says of the level; None for any other event.
Outcome outcome_of(const services::Analytics::Event& event);
// The event's outcome key ("M1_LevelWin"), or empty.
std::string_view outcome_key(const services::Analytics::Event& event);

// The events numbered after `sequence`, oldest first. Found by number, not by place: the window keeps
// only the newest events in memory.
std::span<const services::Analytics::Event> events_after(const services::Analytics& analytics,
                                                         std::uint64_t sequence);
// The number of the newest event, 0 before the first.
std::uint64_t last_sequence(const services::Analytics& analytics);

}  // namespace autopilot
