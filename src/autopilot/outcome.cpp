/*
 * Reads the level's result out of the analytics events by the endings of their parameter keys. A
 * reader keeps the number of the last event it handled, starting from last_sequence, and asks
 * events_after for what came later.
 */
#include "autopilot/outcome.h"

#include <algorithm>

namespace autopilot {

namespace {

Outcome of_key(std::string_view key) {
    if (key.ends_with("_LevelWin")) return Outcome::Won;
    if (key.ends_with("_LevelFailed")) return Outcome::Failed;
    if (key.ends_with("_LevelStart")) return Outcome::Started;
    return Outcome::None;
}

}  // namespace

std::string_view outcome_key(const services::Analytics::Event& event) {
    if (event.name != "GamePlay") return {};
    for (const auto& entry : event.parameters)
        if (of_key(entry.first) != Outcome::None) return entry.first;
    return {};
}

Outcome outcome_of(const services::Analytics::Event& event) { return of_key(outcome_key(event)); }

std::span<const services::Analytics::Event> events_after(const services::Analytics& analytics,
                                                         std::uint64_t sequence) {
    // Needs the events in rising order of number: with 5 to 9 held, sequence 7 gives 8 and 9, and
    // sequence 2 gives all five.
    const auto& events = analytics.events();
    const auto first = std::upper_bound(events.begin(), events.end(), sequence,
                                        [](std::uint64_t s, const auto& event) { return s < event.sequence; });
    return {first, events.end()};
}

std::uint64_t last_sequence(const services::Analytics& analytics) {
    return analytics.events().empty() ? 0 : analytics.events().back().sequence;
}

}  // namespace autopilot
