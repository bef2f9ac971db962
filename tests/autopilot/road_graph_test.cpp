// The road graph's routes over the city's roads, and the speeds a course allows.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "autopilot/course.h"
#include "autopilot/road_graph.h"
#include "scenes/city_roads.h"

namespace {

using autopilot::Course;
using autopilot::Pose;
using autopilot::RoadGraph;
using core::Vector3;

float length_of(const std::vector<Vector3>& points) {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += Vector3::distance(points[i - 1], points[i]);
    return length;
}

// The point of the route nearest to `at`, and how far it is.
float miss(const std::vector<Vector3>& points, Vector3 at) {
    float best = 1e9f;
    for (const Vector3& p : points) best = std::min(best, Vector3::distance(p, at));
    return best;
}

struct RouteCase {
    const char* name;
    Pose from, to;
    Vector3 passes;       // a point the way must pass within 3 m of (keeping right, turning there)
    float min_length, max_length;
};

const Vector3 kNorth{0, 0, 1}, kSouth{0, 0, -1}, kEast{1, 0, 0}, kWest{-1, 0, 0};

void expect_route(const RoadGraph& graph, const RouteCase& c) {
    SCOPED_TRACE(c.name);
    const std::vector<Vector3> route = graph.route(c.from, c.to);
    ASSERT_GE(route.size(), 2u);
    EXPECT_LT(Vector3::distance(route.front(), c.from.position), 5.5f);  // at most the lane across
    EXPECT_LT(Vector3::distance(route.back(), c.to.position), 0.5f);
    EXPECT_LT(miss(route, c.passes), 3.0f);
    const float length = length_of(route);
    EXPECT_GE(length, c.min_length);
    EXPECT_LE(length, c.max_length);
    for (std::size_t i = 1; i < route.size(); ++i)
        ASSERT_LE(Vector3::distance(route[i - 1], route[i]), graph.spacing + 0.01f) << "point " << i;
}

// Lanes keep right: heading north on the avenue at x = 0 is the lane at x = 2.5.
const RouteCase kCityRoutes[] = {
    {"straight on", {{2.5f, 0, -140}, kNorth}, {{2.5f, 0, -70}, kNorth}, {2.5f, 0, -100}, 69, 71},
    {"right at the crossing", {{2.5f, 0, -140}, kNorth}, {{30, 0, 97.5f}, kEast}, {2.5f, 0, 80}, 255, 265},
    {"left at the crossing", {{2.5f, 0, -140}, kNorth}, {{-30, 0, 2.5f}, kWest}, {-2, 0, 2.5f}, 165, 175},
    {"facing the other way takes the other lane", {{2.5f, 0, -40}, kSouth}, {{-2.5f, 0, -130}, kSouth},
     {-2.5f, 0, -45}, 85, 95},
    {"a stop just passed is reached round the block", {{2.5f, 0, 10}, kNorth}, {{2.5f, 0, -10}, kNorth},
     {2.5f, 0, 60}, 300, 520},
    {"the ring road round its corner", {{142.5f, 0, 150}, kNorth}, {{100, 0, 192.5f}, kWest}, {142.5f, 0, 170},
     70, 90},
    {"from the old town out onto the ring", {{-2.5f, 0, -40}, kSouth}, {{-100, 0, -187.5f}, kWest},
     {-2.5f, 0, -180}, 230, 250},
};

TEST(RoadGraphTest, RoutesKeepRightAndTurnAtCrossingsOfTheCity) {
    const RoadGraph graph = scenes::road_graph(scenes::city::roads());
    EXPECT_EQ(graph.junction_count(), 25u);
    EXPECT_EQ(graph.road_count(), 40u);
    for (const RouteCase& c : kCityRoutes) expect_route(graph, c);
}

// No turning round in the middle of the town; where a road ends, the way turns round in a loop beyond it.
TEST(RoadGraphTest, ADeadEndIsTurnedRoundBeyondItsEnd) {
    RoadGraph graph;
    const int south = graph.add_junction({0, 0, 0}), north = graph.add_junction({0, 0, 100});
    ASSERT_TRUE(graph.add_road(south, north, 10));
    expect_route(graph, {"turned round", {{2.5f, 0, 70}, kNorth}, {{-2.5f, 0, 70}, kSouth}, {0, 0, 124}, 60, 130});
}

TEST(RoadGraphTest, NoRouteWithoutRoadsOrToRoadsThatDoNotConnect) {
    RoadGraph graph;
    EXPECT_TRUE(graph.route({{0, 0, 0}, kNorth}, {{0, 0, 50}, kNorth}).empty());
    const int a = graph.add_junction({0, 0, 0}), b = graph.add_junction({0, 0, 100});
    const int c = graph.add_junction({500, 0, 0}), d = graph.add_junction({500, 0, 100});
    EXPECT_FALSE(graph.add_road(a, a, 10));
    EXPECT_FALSE(graph.add_road(a, 7, 10));
    EXPECT_FALSE(graph.add_road(a, b, 0));
    ASSERT_TRUE(graph.add_road(a, b, 10));
    ASSERT_TRUE(graph.add_road(c, d, 10));
    EXPECT_FALSE(graph.route({{2.5f, 0, 10}, kNorth}, {{2.5f, 0, 90}, kNorth}).empty());
    EXPECT_TRUE(graph.route({{2.5f, 0, 10}, kNorth}, {{502.5f, 0, 50}, kNorth}).empty());
}

TEST(CourseTest, SlowsForTheBendAndComesToRestAtTheEnd) {
    const autopilot::CourseSpeeds speeds{45, 2, 2.5f, 0};
    const Course course(autopilot::round_corners({{0, 0, 0}, {0, 0, 100}, {100, 0, 100}}, 10, 4), speeds);
    ASSERT_FALSE(course.empty());
    // A bend of 10 m radius: sqrt(2 m/s² x 10 m) = 4.5 m/s, about 16 km/h.
    float slowest = 45;
    for (std::size_t i = 1; i + 1 < course.points().size(); ++i) slowest = std::min(slowest, course.limit(i));
    EXPECT_NEAR(slowest, 16, 3);
    EXPECT_FLOAT_EQ(course.allowed_speed(0), 45);
    EXPECT_FLOAT_EQ(course.allowed_speed(course.length()), 0);
    // 10 m before the end: sqrt(2 x 2.5 m/s² x 10 m) = 7.1 m/s.
    EXPECT_NEAR(course.allowed_speed(course.length() - 10), 25.5f, 0.5f);
    // Still in the bend with the back of the bus: no faster than the bend allows.
    const float bend_end = 100 + 0.5f;
    EXPECT_LT(course.allowed_speed(bend_end, 6), 20);

    Course slow = course;
    slow.cap_from(course.length() - 30, 8);
    EXPECT_NEAR(slow.allowed_speed(course.length() - 20), 8, 0.01f);
    EXPECT_FLOAT_EQ(slow.allowed_speed(0), 45);
}

}  // namespace
