#pragma once
// The level of each mode the benchmarks play: the one that drives the longest through its scene. A
// passenger level (the city's or the snow's) with the most stops, then the most time; the parking level
// with the most guide marks, so the longest drive through the most of the yard, its cones and barriers.

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "scenes/academy_parking_data.h"
#include "scenes/city_drive_scene.h"
#include "scenes/level_data.h"
#include "scenes/snow_city_scene.h"

namespace bench {

inline nlohmann::json read_data(const char* file) {
    std::ifstream in(std::filesystem::path(BUS_SOURCE_DIR) / "data" / file);
    return nlohmann::json::parse(in);
}

inline int longest_parking_level() {
    const scenes::ParkingSet set = scenes::check_parking_levels(read_data(scenes::kParkingFile), scenes::kParkingFile);
    const auto most = std::max_element(set.levels.begin(), set.levels.end(),
                                       [](const auto& a, const auto& b) { return a.path.size() < b.path.size(); });
    return most == set.levels.end() ? 1 : most->level;
}

inline int longest_passenger_level(const char* file, int last_level) {
    const scenes::LevelSet set = scenes::check_levels(read_data(file), file, last_level);
    const auto most = std::max_element(set.levels.begin(), set.levels.end(), [](const auto& a, const auto& b) {
        return std::pair(a.route.size(), a.time) < std::pair(b.route.size(), b.time);
    });
    return most == set.levels.end() ? 1 : most->level;
}

// Modes as the store numbers them: 1 the city, 3 the snow, 4 parking.
inline int longest_level(int mode) {
    switch (mode) {
        case 3: return longest_passenger_level(scenes::kSnowLevelsFile, scenes::kLastSnowLevel);
        case 4: return longest_parking_level();
        default: return longest_passenger_level(scenes::kLevelsFile, scenes::kMaxLevel);
    }
}

}  // namespace bench
