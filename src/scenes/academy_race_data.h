#pragma once
// The race courses of the driving academy, the opponents the search may draw and the opponent's bus,
// read from data/ and checked as they are read. A course with a fault is left out with one error line
// naming the file, the race and the field, and the race has no course (its scene sends the player back to
// the menu); an opponent entry with a fault is left out with its own line. Nothing here throws.
//
// A course is laid piece by piece from its start (see race_track.h); "at" is [x, z] in metres on the
// ground, "heading" in degrees (0 along +Z, 90 along +X).

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"
#include "scenes/level_data.h"
#include "scenes/menu_data.h"  // AvatarLook
#include "scenes/race_track.h"

namespace core {
class Engine;
}

namespace scenes {

inline constexpr const char* kRacesFile = "races.json";
// Races are numbered 1 to 15; the next button after race 15 goes back to the menu.
inline constexpr int kLastRace = 15;
// What a course can hold, and where: every point of it stays this far from the middle of the ground.
inline constexpr std::size_t kMaxPieces = 60;
inline constexpr float kMaxCourseLength = 6000;
inline constexpr float kGroundReach = 1400;
inline constexpr float kMinWidth = 10, kMaxWidth = 24;
inline constexpr float kMinSpeed = 10, kMaxSpeed = 120;  // km/h
// The grid needs a straight start, long enough for both buses.
inline constexpr float kMinStartStraight = 30;

struct RaceData {
    int race = 0;
    int reward = 0;       // coins paid by the next button
    float width = 14;     // the road from kerb to kerb; one lane each side of the middle
    Place start;          // the start of the road; the grid is just ahead of it
    std::vector<race::TrackPiece> track;
};

struct OpponentData {
    std::string name;
    AvatarLook look;
};

// The opponent's bus: the tuning and size of one of the buses, in a livery of its own.
struct OpponentBus {
    int bus = 1;
    core::Color body = core::Color::rgb(35, 35, 40);
    core::Color stripe = core::Color::rgb(230, 60, 40);
    core::Color roof = core::Color::rgb(35, 35, 40);
};

struct RaceSet {
    std::vector<RaceData> races;        // the good ones, in file order
    std::vector<OpponentData> opponents;
    OpponentBus opponent_bus;
    std::vector<std::string> errors;    // one line per course or opponent left out, or one for an unusable file
    int last = 0;                       // the highest race number the file names, good or not

    const RaceData* find(int race) const;
};

// `file` names the file in the messages ("races.json").
RaceSet check_races(const nlohmann::json& document, std::string_view file);

// The courses of the data folder; each fault is logged once.
RaceSet read_races(core::Engine& engine);

}  // namespace scenes
