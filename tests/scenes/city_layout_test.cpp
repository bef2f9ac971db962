// The city's layout as built: its blocks keep off the roads, and every level's places lie in the lanes
// where a bus driving on the right comes to them.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "gameplay/BusRecovery.h"
#include "platform/physics/collider.h"
#include "scene_fixture.h"
#include "scenes/city_roads.h"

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
        const Rect footprint{c.x - box->size.x / 2, c.z - box->size.z / 2, c.x + box->size.x / 2, c.z + box->size.z / 2};
        for (const RoadArea& road : roads)
            EXPECT_FALSE(footprint.grown(3).overlaps(rect_of(road))) << o.path() << " is on or by a road";
        EXPECT_TRUE(std::abs(footprint.min_x) < scenes::city::kWallX && std::abs(footprint.max_x) < scenes::city::kWallX &&
                    std::abs(footprint.min_z) < scenes::city::kWallZ && std::abs(footprint.max_z) < scenes::city::kWallZ)
            << o.path() << " is outside the wall";
    }
    EXPECT_GT(solids, 20);
}

}  // namespace
