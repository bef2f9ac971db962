#pragma once
// The numbers of the passenger levels and of the buses, read from data/ and checked as they are read.
// A level or bus with a fault is left out with one error line naming the file, the level (or bus) and the
// field; the others are kept. Nothing here throws on bad data.
//
// Positions are on the ground: "at" is [x, z] in metres, "heading" the way the bus faces in degrees
// (0 along +Z, 90 along +X). A stop's "spots" are [x, z] in the stop's own frame (x to the bus's right,
// z ahead), so a stop can be moved without moving its spots.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"
#include "platform/vehicle/tuning.h"

namespace scenes {

// Level numbers the starter accepts; above 25 it goes back to the menu.
inline constexpr int kMaxLevel = 25;
// Only the first three figures of a level walk.
inline constexpr int kWalkingPassengers = 3;
// What a level can hold, and how many buses the garage can: a list above its bound is refused with its
// error line, before anything is built for it.
inline constexpr int kMaxPassengers = 30;
inline constexpr int kMaxStops = 50;  // in the route, after the first stop
inline constexpr int kMaxSpots = 8;   // of one stop
inline constexpr int kMaxBuses = 50;

struct Place {
    core::Vector2 at;   // x, z
    float heading = 0;  // degrees about +Y
    bool operator==(const Place&) const = default;
};

enum class StopKind { Pickup, Drop, Finish };

struct StopData {
    StopKind kind = StopKind::Pickup;
    Place place;
    // Pickup: the waiting spot first. Drop: one destination per walking passenger. Finish: none needed.
    std::vector<core::Vector2> spots;
    bool operator==(const StopData&) const = default;
};

struct PassengerData {
    core::Color shirt = core::Color::rgb(60, 110, 200);
    bool operator==(const PassengerData&) const = default;
};

struct LevelData {
    int level = 0;
    int time = 0;     // seconds allowed
    int reward = 0;   // coins paid by the next button
    int bags = 0;     // shown on the intro
    Place start;
    std::vector<PassengerData> passengers;
    StopData first_stop;           // a pickup, active from the start of the level
    std::vector<StopData> route;   // the stops after it, in order

    bool operator==(const LevelData&) const = default;
    int walking() const { return int(passengers.size()) < kWalkingPassengers ? int(passengers.size()) : kWalkingPassengers; }
};

struct LevelSet {
    std::vector<LevelData> levels;     // the good ones, in file order
    std::vector<std::string> errors;   // one line per level left out, or one for a file that is unusable

    const LevelData* find(int level) const;
    int highest() const;  // 0 when there are none
};

// `file` names the file in the messages ("levels.json"); level numbers run from 1 to `last_level`.
LevelSet check_levels(const nlohmann::json& document, std::string_view file, int last_level = kMaxLevel);

// What check_levels gives for the document in `text` when every level in it is good, read as the parser
// goes, without the document; nothing when anything in the text would need a message (or is more than
// a good file holds), and then check_levels on the document tells what.
std::optional<LevelSet> read_good_levels(std::string_view text, int last_level = kMaxLevel);

// How a bus looks: its size in metres and its livery.
struct BusLook {
    core::Color body = core::Color::rgb(250, 190, 20);
    core::Color stripe = core::Color::rgb(240, 240, 240);  // the band along both sides
    core::Color roof = core::Color::rgb(240, 240, 240);
    float width = 2.5f, height = 2.7f, length = 11;  // the body, above its 0.45 m floor
    int decks = 1;                                     // rows of windows: 1 or 2
};

struct BusData {
    int bus = 0;
    std::string name;
    int price = 0;   // coins; what the garage asks for a bus not yet owned
    int seats = 0;   // shown on its specification panel
    BusLook look;
    vehicle::Tuning tuning;
};

struct BusSet {
    std::vector<BusData> buses;
    std::vector<std::string> errors;

    const BusData* find(int bus) const;
    int highest() const;
};

BusSet check_buses(const nlohmann::json& document, std::string_view file);

}  // namespace scenes
