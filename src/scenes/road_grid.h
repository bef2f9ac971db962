#pragma once
// A town's roads as a grid: avenues along z, streets along x, each running the town's whole width or
// length, so the outermost avenues and streets are a ring road round it and every road meets the ring.
// One grid is what a scene builder lays its road surfaces from, what the bus's recovery counts as road,
// and what the autopilot's road graph follows, so the three never disagree.

#include <string>
#include <vector>

#include "autopilot/road_graph.h"
#include "platform/core/math.h"

namespace scenes {

struct RoadGrid {
    std::vector<float> avenues;  // x of the roads along z, west to east
    std::vector<float> streets;  // z of the roads along x, south to north
    float width = 10;            // kerb to kerb; one lane each way, traffic keeps right
    float pavement = 3;          // on each side of a road
};

// A stretch of road between two crossings, so no two roads lie on each other.
struct RoadPiece {
    const char* road;  // "Avenue" or "Street"
    float at;          // where the road lies across the town
    float from;        // where the piece begins along it
    core::Vector3 center;
    float heading;     // degrees: 0 along z, 90 along x
    float length;

    std::string name() const;  // "Avenue 0 -95": the road, then where the piece begins
};
std::vector<RoadPiece> road_pieces(const RoadGrid& grid);

// Where an avenue meets a street, and which ways roads leave it: four at a crossing inside the town,
// three where a road meets the ring, two at the ring's corners.
struct Crossing {
    core::Vector3 center;
    bool north = false, east = false, south = false, west = false;
};
std::vector<Crossing> crossings(const RoadGrid& grid);

// A junction at every crossing, joined along every avenue and street.
autopilot::RoadGraph road_graph(const RoadGrid& grid);

}  // namespace scenes
