#pragma once
// The city's roads: the one layout that the city builder lays its road surfaces from, that the bus's
// recovery counts as road and that the autopilot's road graph follows. The old town's three avenues
// (x = -60, 0, 60) and three streets (z = -100, 0, 100) are crossed by the ring road round it: the
// avenues at x = -140 and 140 and the streets at z = -190 and 190.

#include "scenes/road_grid.h"

namespace scenes::city {

const RoadGrid& roads();

// The wall all round the city, well outside the ring road and the blocks.
inline constexpr float kWallX = 180;
inline constexpr float kWallZ = 230;

}  // namespace scenes::city
