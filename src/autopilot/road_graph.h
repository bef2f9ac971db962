#pragma once
// A scene's roads as the autopilot sees them: junctions (and road ends) joined by two-way roads with one
// lane each way. Traffic keeps right, so a lane runs a quarter of its road's width right of the centre
// line. The graph only plans; it knows nothing of bodies or the engine.
//
// A scene adds its roads by putting a RoadMap on one of its objects, filled from the same layout its
// builder lays the road surfaces from (src/scenes/city_roads.cpp does it for the city), with the speeds
// its roads are driven at (a snowed-in scene lowers the grip and the braking). The autopilot takes the
// first active RoadMap of the scene; with none, it drives straight at its goals.

#include <cstddef>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace autopilot {

// A place and the way to face there, on the ground. A zero forward means either way will do.
struct Pose {
    core::Vector3 position;
    core::Vector3 forward;
};

class RoadGraph {
public:
    // Corners are rounded to this radius (metres) where the lanes leave room for it.
    float turn_radius = 10;
    // Planned points lie about this far apart (metres) on straight stretches.
    float spacing = 4;

    // A junction or the end of a road, on the ground; returns its number.
    int add_junction(core::Vector3 at);
    // A two-way road between two junctions, `width` metres from kerb to kerb. False, and nothing added,
    // for an unknown junction, a road from a junction to itself, or a width that is not above 0.
    bool add_road(int from, int to, float width);

    std::size_t junction_count() const { return junctions_.size(); }
    std::size_t road_count() const { return lanes_.size() / 2; }

    // The way along the lanes from one pose to another: points about `spacing` apart, the first near
    // `from`, the last on the lane at `to`, corners rounded, a dead end turned round in a loop beyond
    // it. Empty when the graph has no lanes, or no lane leads there.
    std::vector<core::Vector3> route(const Pose& from, const Pose& to) const;

private:
    struct Lane {
        int from, to;
        core::Vector3 start, end;  // the lane's own line, offset right of the centre line
        core::Vector3 direction;   // unit, on the ground
        float length;
    };
    struct Spot {
        int lane = -1;
        float along = 0;  // metres from the lane's start
    };

    Spot locate(const Pose& pose) const;
    core::Vector3 point_on(const Spot& spot) const;
    // The lanes, in order, from the start spot's lane to the goal spot's lane; empty when none leads there.
    std::vector<int> search(const Spot& start, const Spot& goal) const;
    bool dead_end(int junction) const;

    std::vector<core::Vector3> junctions_;
    std::vector<std::vector<int>> leaving_;  // lanes leaving each junction
    std::vector<Lane> lanes_;                // two per road: there, and back
};

// The roads of a scene, for the autopilot; the numbers say how this scene's roads are driven.
class RoadMap : public core::Component {
public:
    RoadGraph graph;
    float cruise_speed = 45;    // km/h on a clear straight road
    float corner_grip = 2.0f;   // m/s² of sideways pull the autopilot allows itself in a bend
    float braking = 2.5f;       // m/s² it plans to slow down with for bends, stops and traffic
};

}  // namespace autopilot
