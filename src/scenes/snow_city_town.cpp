#include <algorithm>
#include <cmath>

#include "autopilot/road_graph.h"
#include "platform/ui/particles.h"
#include "scenes/props.h"
#include "scenes/snow_city_scene.h"

namespace scenes::snow_city {

namespace {

using core::Color;
using core::GameObject;
using core::Vector3;
using services::cat;

// Walls that stand out against the snow: brick, timber, slate and painted plaster.
constexpr Color kWalls[] = {Color::rgb(150, 70, 55),   Color::rgb(110, 80, 60),  Color::rgb(85, 95, 110),
                            Color::rgb(190, 160, 120), Color::rgb(120, 45, 45),  Color::rgb(95, 110, 90),
                            Color::rgb(170, 120, 80),  Color::rgb(70, 75, 85)};

// The ground between two roads (or a road and the wall), inside the pavements.
struct Plot {
    float x, z, width, depth;
};

std::vector<Plot> plots(const RoadGrid& grid) {
    const float margin = grid.width / 2 + grid.pavement + 2;  // clear of the pavement
    std::vector<float> xs{-kSnowWallX + 6};
    xs.insert(xs.end(), grid.avenues.begin(), grid.avenues.end());
    xs.push_back(kSnowWallX - 6);
    std::vector<float> zs{-kSnowWallZ + 6};
    zs.insert(zs.end(), grid.streets.begin(), grid.streets.end());
    zs.push_back(kSnowWallZ - 6);
    std::vector<Plot> out;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
            const float x0 = xs[i] + (i == 0 ? 0 : margin), x1 = xs[i + 1] - (i + 2 == xs.size() ? 0 : margin);
            const float z0 = zs[j] + (j == 0 ? 0 : margin), z1 = zs[j + 1] - (j + 2 == zs.size() ? 0 : margin);
            if (x1 - x0 > 8 && z1 - z0 > 8) out.push_back({(x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0});
        }
    return out;
}

// Houses in one or two rows along a plot's long sides, facing its roads, heights varied but fixed.
void houses(const Plot& p, std::vector<kit::Block>& out) {
    const bool along_z = p.depth >= p.width;
    const float length = along_z ? p.depth : p.width, across = along_z ? p.width : p.depth;
    const int count = std::max(1, int(length / 22));
    const float each = length / float(count);
    const float deep = std::min(across, 14.0f);
    const int rows = across > 2 * deep + 4 ? 2 : 1;
    for (int row = 0; row < rows; ++row)
        for (int i = 0; i < count; ++i) {
            const std::size_t k = out.size();
            const float height = 8 + float((k * 7) % 5) * 4.5f;  // 8 to 26 m
            const float along = -length / 2 + each * (float(i) + 0.5f);
            const float off = rows == 1 ? 0 : (row == 0 ? 1.0f : -1.0f) * (across / 2 - deep / 2);
            const Color wall = kWalls[k % std::size(kWalls)];
            if (along_z) out.push_back({p.x + off, p.z + along, deep, each - 3, height, wall});
            else out.push_back({p.x + along, p.z + off, each - 3, deep, height, wall});
        }
}

// Lamps along the avenues' pavements, lit against the grey day, clear of the crossings.
void lamps(GameObject& parent, const RoadGrid& grid) {
    const float side = grid.width / 2 + grid.pavement - 0.6f;
    int n = 0;
    for (float x : grid.avenues)
        for (float z = grid.streets.front() + 20; z < grid.streets.back() - 10; z += 40) {
            bool at_crossing = false;
            for (float street : grid.streets) at_crossing = at_crossing || std::abs(z - street) < 12;
            if (at_crossing) continue;
            for (float s : {-1.0f, 1.0f}) {
                GameObject& lamp = parent.create_child(cat("Lamp ", n++));
                lamp.transform().set_position_and_rotation({x + s * side, 0, z},
                                                           core::Quaternion::euler(0, s > 0 ? -90.0f : 90.0f, 0));
                props::lamp_post(lamp);
            }
        }
}

}  // namespace

autopilot::RoadMap& build_town(GameObject& town) {
    const RoadGrid& grid = snow_city_roads();
    const kit::TownLook look = snow_city_look();
    kit::town_ground(town, 600, look);
    GameObject& roads = kit::town_roads(town, grid, look);
    kit::town_wall(town, kSnowWallX, kSnowWallZ, look);

    // Every fifth plot is a park with a snowman in it; the others are built up.
    std::vector<kit::Block> blocks;
    std::vector<kit::Park> parks;
    int k = 0;
    for (const Plot& p : plots(grid)) {
        if (k++ % 5 == 2) parks.push_back({p.x, p.z, p.width, p.depth});
        else houses(p, blocks);
    }
    kit::town_blocks(town, blocks, parks, look);
    GameObject& snowmen = town.create_child("Snowmen");
    for (std::size_t i = 0; i < parks.size(); ++i) {
        GameObject& o = snowmen.create_child(cat("Snowman ", i));
        o.transform().set_position_and_rotation({parks[i].x, 0, parks[i].z}, core::Quaternion::euler(0, float(i) * 70, 0));
        props::snowman(o);
    }
    lamps(town.create_child("Lamps"), grid);
    return *roads.get_component<autopilot::RoadMap>();
}

void snowfall(GameObject& camera) {
    // Above and ahead of the camera, so the flakes fall through what it sees; once let go they stay
    // where they are in the world, and the bus drives through them.
    GameObject& o = camera.create_child("Snowfall");
    o.transform().set_local_position({0, 12, 18});
    auto& flakes = o.add_component<ui::ParticleEffect>();
    flakes.looping = true;
    flakes.duration = 1;
    flakes.emission_rate = 300;
    flakes.max_particles = 2600;
    flakes.lifetime = 8;
    flakes.start_speed = 2;
    flakes.spread = 15;
    flakes.direction = Vector3{0.25f, -1, 0.1f};
    flakes.start_size = 0.12f;
    flakes.end_size = 0.1f;
    flakes.start_color = Color::rgb(255, 255, 255, 240);
    flakes.end_color = Color::rgb(245, 248, 255, 150);
    flakes.emission_box = {80, 4, 80};
    flakes.world_space = true;
}

}  // namespace scenes::snow_city
