/*
 * Refreshes two fill bars and a distance label on each update, skipping a bar whose image or
 * source is not there. A skipped bar keeps its last fill, while the label turns empty when the bus
 * or the stop is not found.
 */
#include "gameplay/DrivingHud.h"

#include <cmath>
#include <string>

#include "gameplay/GameStarter.h"
#include "gameplay/LevelHandle.h"
#include "gameplay/Timer.h"
#include "gameplay/scene_access.h"
#include "platform/ui/graphics.h"

std::string DrivingHud::distance_text(float metres) {
    // Negated so that NaN gives an empty text too.
    if (!(metres >= 0)) return "";
    // 99.6 shows as 100, and 247 becomes 24.7, then 25, then 250.
    const int shown = metres < 100 ? int(std::lround(metres)) : int(std::lround(metres / 10)) * 10;
    return "Stop " + std::to_string(shown) + " m";
}

void DrivingHud::update() {
    if (fuel && Timer::instance && GameStarter::instance) {
        const int limit = gameplay::value_at(GameStarter::instance->LevelTime, GameStarter::instance->level_no);
        // The limit is checked first to avoid dividing by zero.
        if (limit > 0) fuel->set_fill_amount(Timer::instance->StartTime / float(limit));
    }
    if (trip && LevelHandle::instance) {
        const LevelHandle& route = *LevelHandle::instance;
        const std::size_t stops = route.picksanddroppoints.size();
        if (stops > 0) trip->set_fill_amount(float(route.counter) / float(stops));
    }
    if (stop_distance) {
        const core::GameObject* bus = bus_.find(engine());
        const core::GameObject* stop = stop_.find(engine());
        float metres = -1;
        if (bus && stop) {
            const core::Vector3 d = stop->transform().position() - bus->transform().position();
            // Height is left out, so this is the distance over the ground.
            metres = std::hypot(d.x, d.z);
        }
        stop_distance->text = distance_text(metres);
    }
}
