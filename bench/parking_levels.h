#pragma once
// The parking level the benchmarks play: the one with the most guide marks, so the longest drive through
// the most of the yard, its cones and barriers.

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "scenes/academy_parking_data.h"

namespace bench {

inline int longest_parking_level() {
    std::ifstream in(std::filesystem::path(BUS_SOURCE_DIR) / "data" / scenes::kParkingFile);
    const scenes::ParkingSet set = scenes::check_parking_levels(nlohmann::json::parse(in), scenes::kParkingFile);
    const auto most = std::max_element(set.levels.begin(), set.levels.end(),
                                       [](const auto& a, const auto& b) { return a.path.size() < b.path.size(); });
    return most == set.levels.end() ? 1 : most->level;
}

}  // namespace bench
