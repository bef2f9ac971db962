// The street life as the data builds it: the traffic file as it is checked, the rounds laid round the
// blocks, and each town's traffic kept off the stops of every level, the rest of it made.

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "gameplay/LevelHandle.h"
#include "gameplay/passangercontroller.h"
#include "platform/paths/path_follower.h"
#include "scene_fixture.h"
#include "scenes/traffic_data.h"
#include "scenes/traffic_kit.h"
#include "world/moving_car.h"
#include "world/trafic_light.h"
#include "world/walkingDie.h"

namespace {

using core::GameObject;
using core::Vector2;
using nlohmann::json;
using scenes::check_traffic;
using scenes_testing::SceneFixture;

// The good entry sits at index 0 and the faulty one at index 1, which is why every expected
// message says [1]. One error and one kept entry together show that a fault neither hides its
// neighbour nor is reported twice.
TEST(TrafficDataTest, AFaultyEntryIsOneLineNamingItsFieldAndTheRestIsKept) {
    // This ring is 60 wide and 100 deep, as in most faulty entries below. The bound 29.9 for the
    // inset lies just under half of the shorter side, so a ring with another width would need
    // another expected message.
    const json good_round = {{"ring", {0, 0, 60, 100}}, {"cars", 2}};
    const struct {
        const char* list;
        json entry;
        const char* error;
    } cases[] = {
        {"rounds", {{"ring", {0, 0, 0, 100}}},
         "t.json: rounds[1]: field \"ring\": expected x0 < x1 and z0 < z1, got [0,0,0,100]"},
        {"rounds", {{"ring", {0, 0, 60, 100}}, {"points", {{0, 0}, {1, 1}}}},
         "t.json: rounds[1]: field \"points\" is given with \"ring\": one or the other"},
        {"rounds", {{"cars", 2}}, "t.json: rounds[1]: field \"ring\" is missing (or give \"points\")"},
        {"rounds", {{"points", {{0, 0}, {10, 0}}}, {"cars", 3}},
         "t.json: rounds[1]: field \"cars\": 3 cars need as many points, the round has 2"},
        {"rounds", {{"ring", {0, 0, 60, 100}}, {"cars", 31}},
         "t.json: rounds[1]: field \"cars\": expected a whole number from 0 to 30, got 31"},
        {"rounds", {{"ring", {0, 0, 60, 100}}, {"cars", 2}, {"police", 3}},
         "t.json: rounds[1]: field \"police\": expected a whole number from 0 to 2, got 3"},
        {"rounds", {{"ring", {0, 0, 60, 100}}, {"inset", 40}},
         "t.json: rounds[1]: field \"inset\": expected a number from 0.1 to 29.9, got 40"},
        {"walks", {{"ring", {0, 0, 60, 100}}, {"walkers", 2}, {"speed", 9}},
         "t.json: walks[1]: field \"speed\": expected a number from 0.3 to 3, got 9"},
        {"lights", {{"heading", 90}}, "t.json: lights[1]: field \"at\" is missing"},
        {"doors", {{"at", {0, 0}}, {"width", 1}}, "t.json: doors[1]: field \"width\": expected a number from 2 to 30, got 1"},
        {"car_colours", {1, 2}, "t.json: car_colours[1]: field \"[1]\": expected [r, g, b] from 0 to 255, got [1,2]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // The good entry must suit the list it goes into: a colour triple, a ring with cars, or a
        // bare place for lights and doors. A new list in the table needs a branch here if "at"
        // alone does not make a valid entry.
        const json good = std::string(c.list) == "car_colours" ? json{10, 20, 30}
                          : std::string(c.list) == "rounds" || std::string(c.list) == "walks"
                              ? good_round
                              : json{{"at", {0, 0}}};
        // The inner braces become a JSON array and not an object, because the good entry is not a
        // pair that starts with a string.
        const scenes::TrafficData d = check_traffic({{c.list, {good, c.entry}}}, "t.json");
        // This has to stop the test on failure, as the next line reads errors[0].
        ASSERT_EQ(d.errors.size(), 1u);
        EXPECT_EQ(d.errors[0], c.error);
        const std::size_t kept = d.rounds.size() + d.walks.size() + d.lights.size() + d.doors.size() + d.car_colours.size();
        EXPECT_EQ(kept, 1u);
    }

    // Faults above the level of an entry, such as a wrong root, list or single value, give a
    // message without an index.
    EXPECT_EQ(check_traffic(json::array(), "t.json").errors,
              std::vector<std::string>{"t.json: expected an object of traffic lists, got []"});
    EXPECT_EQ(check_traffic({{"walks", 3}}, "t.json").errors,
              std::vector<std::string>{"t.json: field \"walks\": expected an array, got 3"});
    EXPECT_EQ(check_traffic({{"bubble_radius", -1}}, "t.json").errors,
              std::vector<std::string>{"t.json: field \"bubble_radius\": expected a number from 0 to 10000, got -1"});
    EXPECT_EQ(check_traffic({{"bubble_radius", 35}}, "t.json").bubble_radius, 35);
    json many = json::array();
    // 61 entries are one over the limit of 60. Each is valid by itself, so the single error comes
    // from the count alone.
    for (int i = 0; i < 61; ++i) many.push_back({{"at", {0, 0}}});
    EXPECT_EQ(check_traffic({{"fans", many}}, "t.json").errors,
              std::vector<std::string>{"t.json: field \"fans\": expected at most 60 entries, got 61"});
}

TEST(TrafficDataTest, ARingRunsClockwiseInTheLanesNextToTheBlockWithAStopLineBeforeEachCorner) {
    // No inset is given, so the default shows in the result: the west lane is at -60 + 2.5 = -57.5
    // and the east lane at 0 - 2.5 = -2.5. Halving the 95 m side gives the middle point -97.5 +
    // 47.5 = -50, and halving the 55 m side gives -57.5 + 27.5 = -30.
    const scenes::TrafficData d =
        check_traffic({{"rounds", {{{"ring", {-60, -100, 0, 0}}, {"step", 50}, {"cars", 4}, {"police", 1}}}}}, "t.json");
    // The message is evaluated only when the assertion fails, so errors[0] exists whenever it is
    // read.
    ASSERT_TRUE(d.errors.empty()) << d.errors[0];
    ASSERT_EQ(d.rounds.size(), 1u);
    // North up the west side, east along the north, south down the east, west along the south; the long
    // sides (95 m) in two pieces of at most 50 m, the short ones (55 m) in two as well.
    const std::vector<Vector2> expected = {{-57.5f, -97.5f}, {-57.5f, -50},   {-57.5f, -2.5f}, {-30, -2.5f},
                                           {-2.5f, -2.5f},   {-2.5f, -50},    {-2.5f, -97.5f}, {-30, -97.5f}};
    EXPECT_EQ(d.rounds[0].points, expected);
    // The one police car is among the four and does not make a fifth.
    EXPECT_EQ(d.car_count(), 4);
    EXPECT_EQ(d.rounds[0].police, 1);
    // In each corner's lane, 4.5 m before it, facing the way in.
    ASSERT_EQ(d.stop_lines.size(), 4u);
    // The north-west corner is at (-57.5, -2.5) and is reached going north, so the line lies at
    // -2.5 - 4.5 = -7 on the ground's z, held in y. The next corner is reached going east, so
    // there the same sum applies to x and the heading is 90.
    const scenes::Place north_west = d.stop_lines[1];
    EXPECT_FLOAT_EQ(north_west.at.x, -57.5f);
    EXPECT_NEAR(north_west.at.y, -7, 1e-4f);
    EXPECT_FLOAT_EQ(north_west.heading, 0);
    EXPECT_NEAR(d.stop_lines[2].at.x, -7, 1e-4f);
    EXPECT_FLOAT_EQ(d.stop_lines[2].at.y, -2.5f);
    EXPECT_FLOAT_EQ(d.stop_lines[2].heading, 90);

    // With an inset of 6 the sides are 48 and 88 m, both under the step of 100, so no points are
    // added between the corners.
    const auto back = scenes::ring_points(-60, -100, 0, 0, 6, 100, true);
    EXPECT_EQ(back, (std::vector<Vector2>{{-6, -94}, {-6, -6}, {-54, -6}, {-54, -94}}));  // anticlockwise
}

// --- the city ------------------------------------------------------------------------------------------

float nearest_leg(const std::vector<Vector2>& loop, Vector2 place) {
    // A loop without points leaves this at infinity and so counts as clear of every place.
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < loop.size(); ++i) {
        // The modulo joins the last point to the first, so the closing leg is measured too.
        // Neighbouring points must differ, since the next line divides by the leg's squared
        // length.
        const Vector2 a = loop[i], ab = loop[(i + 1) % loop.size()] - a, ap = place - a;
        // t is how far along the leg the closest point lies, clamped to its ends. For a leg from
        // (0,0) to (10,0) and a place at (13,4), 1.3 becomes 1, the rest is (3,4) and the distance
        // 5.
        const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
        best = std::min(best, (ap - ab * t).magnitude());
    }
    return best;
}

// Height is dropped and world z goes into y, the same layout as the stops and the points of the
// traffic data, so the distances can be compared.
std::vector<Vector2> ground(const std::vector<core::Ref<GameObject>>& loop) {
    std::vector<Vector2> points;
    for (const auto& p : loop) points.push_back({p->transform().position().x, p->transform().position().z});
    return points;
}

// Measuring whole legs matters: a long straight may pass close to a stop while both its ends are
// far away. Without places the result is infinity.
float nearest_of(const std::vector<Vector2>& loop, const std::vector<Vector2>& places) {
    float best = std::numeric_limits<float>::infinity();
    for (Vector2 place : places) best = std::min(best, nearest_leg(loop, place));
    return best;
}

// Each level is checked from both sides: the traffic that was made keeps its distance, and no loop
// that was clear has been left out. Either check alone would pass with too little or too much
// traffic.
TEST(SceneTrafficTest, EveryLevelPlaysWithTrafficOfBothKindsKeptOffItsStops) {
    const struct {
        const char* town;
        int scene, mode;
        const char* level_key;
        int levels;
        const char* traffic_file;
        std::size_t lights;
    } towns[] = {
        {"city", 2, 1, "level_no", 25, "traffic_city.json", 12},
        {"snow city", 4, 3, "snow_level", 15, "traffic_snow.json", 16},
    };
    for (const auto& town : towns)
        for (int level = 1; level <= town.levels; ++level) {
            SCOPED_TRACE(testing::Message() << town.town << " level " << level);
            // A new fixture for each level keeps the store and scene of one level from reaching
            // the next.
            SceneFixture f;
            // Mode and level go into the store before the load, so the scene finds them when it
            // starts.
            f.store.set_int("mode", town.mode);
            f.store.set_int(town.level_key, level);
            f.load(town.scene);
            f.frames(1);
            ASSERT_TRUE(LevelHandle::instance);
            const GameObject& traffic = f.at("/Traffic");
            const auto cars = traffic.get_components_in_children<moving_car>(true);
            const auto walkers = traffic.get_components_in_children<walkingDie>(true);
            EXPECT_EQ(traffic.get_components_in_children<trafic_light>(true).size(), town.lights);
            EXPECT_EQ(f.errors(), 0u);

            std::vector<Vector2> stops;
            const LevelHandle& placed = *LevelHandle::instance;
            for (const auto* stop : placed.game_object().get_components_in_children<passangercontroller>(true)) {
                const core::Vector3 p = stop->transform().position();
                stops.push_back({p.x, p.z});
            }
            // The level's start position is kept clear like a passenger stop.
            const core::Vector3 start = placed.start_position->transform().position();
            stops.push_back({start.x, start.z});
            for (const moving_car* car : cars) {
                EXPECT_TRUE(car->game_object().active_self()) << car->game_object().name();
                // The whole route is measured, not the car's present place, so one frame is enough
                // to judge where it will ever drive.
                EXPECT_GT(nearest_of(ground(car->drons_moves_point), stops), 3.5f) << car->game_object().name();
            }
            for (const walkingDie* walker : walkers) {
                EXPECT_TRUE(walker->game_object().active_self()) << walker->game_object().name();
                // Walkers carry their route in a PathFollower, and their clearance of 7 is twice
                // that of the cars.
                const auto& path = walker->game_object().get_component<paths::PathFollower>()->waypoints;
                EXPECT_GT(nearest_of(ground(path), stops), 7) << walker->game_object().name();
            }
            // The loops above would pass with nothing in them, so a minimum of each kind is
            // required.
            EXPECT_GE(cars.size(), 8u);
            EXPECT_GE(walkers.size(), 8u);

            // Every loop clear of the stops has all its cars or walkers.
            const scenes::TrafficData data = scenes::kit::read_traffic(f.engine(), town.traffic_file);
            std::size_t clear_cars = 0, clear_walkers = 0;
            for (const auto& round : data.rounds)
                if (nearest_of(round.points, stops) >= 3.5f) clear_cars += std::size_t(round.cars);
            for (const auto& walk : data.walks)
                if (nearest_of(walk.points, stops) >= 7) clear_walkers += std::size_t(walk.walkers);
            EXPECT_EQ(cars.size(), clear_cars);
            EXPECT_EQ(walkers.size(), clear_walkers);
        }
}

}  // namespace
