// The city's layout: its blocks keep off the roads, and every level's places lie in the lanes where a bus
// driving on the right comes to them.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "gameplay/BusRecovery.h"
#include "platform/physics/collider.h"
#include "scene_fixture.h"
#include "scenes/city_roads.h"
#include "scenes/level_data.h"
#include "scenes/town_kit.h"

namespace {

using core::GameObject;
using core::Vector3;

// A rectangle on the ground, x and z from min to max.
struct Rect {
    float min_x, min_z, max_x, max_z;

    Rect grown(float by) const { return {min_x - by, min_z - by, max_x + by, max_z + by}; }
    bool overlaps(const Rect& o) const {
        return min_x < o.max_x && o.min_x < max_x && min_z < o.max_z && o.min_z < max_z;
    }
};

Rect rect_of(const RoadArea& area) {
    // The city's roads run along z (heading 0) or along x (heading 90).
    const bool along_x = std::abs(std::remainder(area.heading, 180.0f)) > 45;
    const float half_x = (along_x ? area.length : area.width) / 2, half_z = (along_x ? area.width : area.length) / 2;
    return {area.center.x - half_x, area.center.z - half_z, area.center.x + half_x, area.center.z + half_z};
}

struct CityLayoutTest : ::testing::Test {
    scenes_testing::SceneFixture f;
    CityLayoutTest() {
        f.store.set_int("mode", 1);
        f.store.set_int("level_no", 1);
        f.load(2);
    }
};

// Every building and tree stands clear of the roads and their pavements (room for the passengers who
// wait there) and inside the wall.
TEST_F(CityLayoutTest, TheBlocksKeepOffTheRoadsAndInsideTheWall) {
    const auto& roads = f.engine().find_object_of_type<BusRecovery>()->roads;
    ASSERT_FALSE(roads.empty());
    int solids = 0;
    for (const physics::BoxCollider* box : f.at("/City/Blocks").get_components_in_children<physics::BoxCollider>()) {
        const GameObject& o = box->game_object();
        ++solids;
        const Vector3 c = o.transform().position() + box->center;
        const Vector3 size = box->size;
        const Rect footprint{c.x - size.x / 2, c.z - size.z / 2, c.x + size.x / 2, c.z + size.z / 2};
        for (const RoadArea& road : roads)
            EXPECT_FALSE(footprint.grown(3).overlaps(rect_of(road))) << o.path() << " is on or by a road";
        EXPECT_TRUE(std::abs(footprint.min_x) < scenes::city::kWallX && std::abs(footprint.max_x) < scenes::city::kWallX &&
                    std::abs(footprint.min_z) < scenes::city::kWallZ && std::abs(footprint.max_z) < scenes::city::kWallZ)
            << o.path() << " is outside the wall";
    }
    EXPECT_GT(solids, 20);
}

// A level's places as the data gives them: where a bus keeping right drives, facing the traffic's way,
// clear of the crossings, with the stops' spots on the road's pavement. Every level, so that none asks
// the player to stop in a crossing, against the traffic or on the grass.
TEST(CityLevelsLayoutTest, EveryPlaceOfEveryLevelLiesInALaneFacingItsTraffic) {
    nlohmann::json document;
    std::ifstream(scenes_testing::repository_data() / "levels.json") >> document;
    const scenes::LevelSet set = scenes::check_levels(document, "levels.json");
    ASSERT_TRUE(set.errors.empty()) << set.errors.front();
    ASSERT_EQ(set.highest(), scenes::kMaxLevel);
    ASSERT_EQ(set.levels.size(), std::size_t(scenes::kMaxLevel));

    const scenes::RoadGrid& grid = scenes::city::roads();
    const std::vector<RoadArea> ground = scenes::kit::road_areas(grid);
    const float lane = grid.width / 4;
    // Where a place lies on its road, or why it does not.
    auto check = [&](const scenes::Place& place, float clear) -> std::string {
        const int way = int(std::lround(place.heading / 90)) & 3;  // 0 north, 1 east, 2 south, 3 west
        if (std::abs(std::remainder(place.heading, 90.0f)) > 1) return "not along a road";
        const bool along_z = way % 2 == 0;
        // Keeping right: north at x + lane, south at x - lane, east at z - lane, west at z + lane.
        const float across = along_z ? place.at.x : place.at.y, along = along_z ? place.at.y : place.at.x;
        const float side = (way == 0 || way == 3) ? lane : -lane;
        const std::vector<float>& roads = along_z ? grid.avenues : grid.streets;
        const std::vector<float>& crossing = along_z ? grid.streets : grid.avenues;
        if (std::none_of(roads.begin(), roads.end(), [&](float r) { return std::abs(across - (r + side)) < 0.5f; }))
            return "not in the lane of its heading";
        if (along < crossing.front() || along > crossing.back()) return "past the ring road";
        for (float c : crossing)
            if (std::abs(along - c) < clear) return "too near the crossing at " + std::to_string(int(c));
        return "";
    };
    for (const scenes::LevelData& level : set.levels) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        EXPECT_EQ(check(level.start, 10), "") << "start";
        std::vector<const scenes::StopData*> stops{&level.first_stop};
        for (const auto& s : level.route) stops.push_back(&s);
        for (std::size_t i = 0; i < stops.size(); ++i) {
            const scenes::StopData& stop = *stops[i];
            const std::string name = i == 0 ? "first stop" : "route[" + std::to_string(i - 1) + "]";
            // Room to come out of a turn straight and stop before the next crossing.
            EXPECT_EQ(check(stop.place, 15), "") << name;
            const core::Quaternion turn = core::Quaternion::euler(0, stop.place.heading, 0);
            for (const core::Vector2 spot : stop.spots) {
                const Vector3 at = Vector3{stop.place.at.x, 0, stop.place.at.y} + turn * Vector3{spot.x, 0, spot.y};
                EXPECT_TRUE(std::any_of(ground.begin(), ground.end(), [&](const RoadArea& a) { return a.contains(at); }))
                    << name << ": a spot off the road and its pavement, at " << at.x << ", " << at.z;
                // The kerb is a quarter of the road's width right of the lane's middle, as the lane is of the road's.
                EXPECT_GT(spot.x, lane) << name << ": a spot in the road, not on the pavement";
            }
        }
    }
}

}  // namespace
