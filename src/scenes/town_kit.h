#pragma once
// Builders of a town for the driving scenes: the ground, the roads of a grid (with the road map the
// autopilot follows), the wall round it, blocks of buildings and parks. A scene gives the numbers and the
// colours; the city lays its town with them, and a snowed-in or another town can lay its own.
//
// Town layout (under the object given):
//   Ground                 a solid floor, and the grass (or snow) on it
//   Roads                  RoadMap; a road piece between every two crossings, and the crossings
//   Town Wall              North, South, East and West walls: solid, so no bus leaves the ground
//   Blocks                 Building N, solid; Park N with its trees, solid trunks

#include <span>
#include <vector>

#include "gameplay/BusRecovery.h"
#include "platform/core/game_object.h"
#include "platform/core/render_components.h"
#include "scenes/road_grid.h"

namespace scenes::kit {

struct TownLook {
    core::Color ground = core::Color::rgb(90, 140, 70);
    core::Pattern ground_pattern = core::Pattern::Grass;
    core::Color asphalt = core::Color::rgb(85, 85, 90);
    core::Color pavement = core::Color::rgb(175, 172, 165);
    core::Color wall = core::Color::rgb(190, 185, 175);
    core::Color lawn = core::Color::rgb(80, 155, 65);
    core::Color leaves = core::Color::rgb(60, 120, 55);
    // Snowed in: white roofs, and pines with snow on them in the parks.
    bool snow = false;
};

// A building on the ground, `x`, `z` its middle.
struct Block {
    float x, z, width, depth, height;
    core::Color wall;
};
// Grass with trees in rows, `x`, `z` its middle.
struct Park {
    float x, z, width, depth;
};

// The ground, `size` metres square, solid.
void town_ground(core::GameObject& town, float size, const TownLook& look = {});
// The roads of the grid with their road map.
core::GameObject& town_roads(core::GameObject& town, const RoadGrid& grid, const TownLook& look = {});
// A wall 2.5 m high round the rectangle from -half_x to half_x and -half_z to half_z.
void town_wall(core::GameObject& town, float half_x, float half_z, const TownLook& look = {});
void town_blocks(core::GameObject& town, std::span<const Block> blocks, std::span<const Park> parks,
                 const TownLook& look = {});

// Where a bus may drive in the grid: the roads with their pavements, and the crossings.
std::vector<RoadArea> road_areas(const RoadGrid& grid);

}  // namespace scenes::kit
