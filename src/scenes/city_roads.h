#pragma once
// The city's roads: the one layout that the city builder lays its road surfaces from and that the
// autopilot's road graph follows. Avenues run along z, streets along x; the streets end at the outer
// avenues, the avenues at the city's edge.

#include <string>
#include <vector>

#include "autopilot/road_graph.h"
#include "platform/core/math.h"

namespace scenes::city {

inline constexpr float kAvenues[] = {-60, 0, 60};    // x of the roads along z
inline constexpr float kStreets[] = {-100, 0, 100};  // z of the roads along x
inline constexpr float kRoadWidth = 10;
inline constexpr float kEdge = 160;                  // the avenues run from z = -160 to 160
inline constexpr float kPavement = 3;                // on each side of a road
// Past each avenue's end, paved room to turn round in.
inline constexpr float kApronLength = 32;
inline constexpr float kApronWidth = 36;
// The wall all round the city, well outside the roads, the aprons and the blocks.
inline constexpr float kWallX = 140;
inline constexpr float kWallZ = 200;

// A stretch of road between two crossings (or a crossing and the edge), so no two roads lie on each other.
struct RoadPiece {
    std::string name;     // "Avenue 0 -95": the road, then where the piece begins
    core::Vector3 center;
    float heading;        // degrees: 0 along z, 90 along x
    float length;
};
std::vector<RoadPiece> road_pieces();

// Junctions at the crossings and the avenues' ends, joined along every avenue and street.
autopilot::RoadGraph road_graph();

}  // namespace scenes::city
