#pragma once
// The numbers of the parking levels of the driving academy, read from data/ and checked as they are
// read. A level with a fault is left out with one error line naming the file, the level and the field;
// the others are kept. Nothing here throws on bad data.
//
// Positions are on the yard's ground as in the passenger levels: "at" is [x, z] in metres, "heading" the
// way the bus faces in degrees (0 along +Z, 90 along +X). A bay's heading is the way the bus faces once
// parked in it: its mouth lies half its length behind its middle.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"
#include "scenes/level_data.h"

namespace core {
class Engine;
}

namespace scenes {

inline constexpr const char* kParkingFile = "parking.json";
// A level boards or drops one passenger at each of its stops, and only the first three figures walk.
inline constexpr std::size_t kMaxParkingStops = kWalkingPassengers;

struct BayData {
    Place place;        // the middle of the bay, facing in
    float width = 5;    // between the painted side lines
    float length = 14;  // mouth to end line
};

struct ConeLine {
    core::Vector2 from, to;
};

struct BarrierData {
    Place place;        // its middle; it runs across the heading
    float length = 6;
};

// Where the bus stands at a stop, facing the way it drives on; the passengers wait and alight on its right.
struct StopZoneData {
    Place place;
};

struct CameraZoneData {
    Place place;          // the middle of the zone
    core::Vector2 size;   // across and along the heading
};

struct ParkingLevelData {
    int level = 0;
    int time = 0;      // seconds allowed
    int reward = 0;    // coins paid by the next button
    Place start;
    BayData bay;
    std::vector<core::Vector2> path;       // the guide marks painted from the start to the bay's mouth
    std::vector<ConeLine> cones;           // the course's cone lines, each a fail volume
    std::vector<BarrierData> barriers;     // each a fail volume
    std::vector<StopZoneData> stops;       // in order: the first is a plain stop, the later ones stop zones
    std::vector<CameraZoneData> cameras;   // pick-point camera zones
};

struct ParkingSet {
    std::vector<ParkingLevelData> levels;  // the good ones, in file order
    std::vector<std::string> errors;       // one line per level left out, or one for an unusable file
    int last = 0;                          // the highest level number the file names, good or not

    const ParkingLevelData* find(int level) const;
};

// `file` names the file in the messages ("parking.json").
ParkingSet check_parking_levels(const nlohmann::json& document, std::string_view file);

// The parking levels of the data folder; each fault is logged once.
ParkingSet read_parking_levels(core::Engine& engine);

}  // namespace scenes
