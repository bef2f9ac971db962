#pragma once
// The game's short ways to the settings store and the analytics service of the engine.

#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/services/analytics.h"
#include "platform/store/store.h"

inline store::Store& prefs(const core::Component& c) { return c.engine().service<store::Store>(); }

// Every event of the game is "GamePlay" with one parameter: the outcome and the level number.
inline void send_gameplay_event(const core::Component& c, const std::string& outcome, int level) {
    if (auto* analytics = c.engine().find_service<services::Analytics>())
        analytics->custom_event("GamePlay", {{outcome, level}});
}
