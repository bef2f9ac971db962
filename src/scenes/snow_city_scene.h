#pragma once
// 4 "SnowCity": the snowed-in city of the snow levels (mode 3). White ground and roofs, snow falling
// round the driving camera, thick white fog, and buses whose tyres grip and brake less on the packed
// snow. Its passenger levels are played as the city's, with the snow panels (snowingamegui).

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/scene.h"
#include "scenes/road_grid.h"
#include "scenes/town_kit.h"

namespace scenes {

// The snow levels and the snow tyres, below the resources folder.
inline constexpr const char* kSnowLevelsFile = "snow_levels.json";
// Snow levels are numbered 1 to 15.
inline constexpr int kLastSnowLevel = 15;
inline constexpr int kSnowCityScene = 4;

// How the buses' tyres do on the packed snow, as shares of their grip and braking on a dry road.
struct SnowTyres {
    float grip = 1;    // times each bus's friction_slip
    float brakes = 1;  // times its brake_force
    std::vector<std::string> errors;
};
// The "tyres" object of the snow file; a fault is one error naming the file and the field, and the
// buses keep their dry grip.
SnowTyres check_snow_tyres(const nlohmann::json& document, std::string_view file);

// The snowed-in town's roads: four avenues and six streets, the outermost of them the ring round it.
const RoadGrid& snow_city_roads();
// The wall round the town, outside the ring and the blocks beyond it.
inline constexpr float kSnowWallX = 130;
inline constexpr float kSnowWallZ = 215;
// Packed snow on the roads, snow on the pavements, the roofs and the parks' pines.
kit::TownLook snow_city_look();

void build_snow_city(core::Scene& scene);

namespace snow_city {
// The town: the snowed ground, the roads, the wall, the blocks with their houses, parks, snowmen and
// lamps (in snow_city_town.cpp).
// Returns the roads' map for the autopilot, whose speeds the scene sets.
autopilot::RoadMap& build_town(core::GameObject& town);
// Snow falling round the object it is put under (the main camera).
void snowfall(core::GameObject& camera);
}  // namespace snow_city

}  // namespace scenes
