/*
 * Builds the drivable city in two steps. kit::passenger_scene first makes what the passenger
 * scenes share and returns its parts; the city's ground, roads, wall, blocks and park, its traffic
 * and its road areas are then put into those parts. The ground layout is constant data at the top,
 * and the road grid comes from city::roads().
 */
#include "scenes/city_drive_scene.h"

#include "gameplay/BusRecovery.h"
#include "gameplay/ingamegui.h"
#include "platform/core/engine.h"
#include "scenes/city_roads.h"
#include "scenes/passenger_scene.h"
#include "scenes/town_kit.h"
#include "scenes/traffic_kit.h"

namespace scenes {

namespace {

using core::Color;
using core::GameObject;

// The old town's blocks between its avenues and streets, and the new districts between them and the ring.
constexpr kit::Block kBlocks[] = {
    {-30, -70, 30, 30, 24, Color::rgb(190, 170, 150)}, {-30, -30, 30, 30, 15, Color::rgb(170, 180, 195)},
    {30, -70, 30, 30, 18, Color::rgb(200, 160, 130)},  {30, -30, 30, 30, 30, Color::rgb(180, 180, 180)},
    {-30, 30, 30, 30, 21, Color::rgb(160, 175, 150)},  {-30, 70, 30, 30, 12, Color::rgb(205, 190, 160)},
    {30, 30, 30, 30, 27, Color::rgb(175, 160, 185)},   {30, 70, 30, 30, 18, Color::rgb(190, 170, 150)},
    {-95, -50, 40, 60, 36, Color::rgb(150, 155, 165)}, {95, -50, 40, 60, 24, Color::rgb(185, 165, 140)},
    {-95, 50, 40, 60, 18, Color::rgb(195, 185, 170)},  {95, 50, 40, 60, 33, Color::rgb(165, 170, 180)},
    // North of the old town.
    {-30, 125, 30, 22, 15, Color::rgb(200, 175, 140)}, {-30, 161, 30, 30, 27, Color::rgb(165, 165, 175)},
    {30, 145, 30, 60, 42, Color::rgb(150, 165, 185)},  {100, 145, 45, 55, 21, Color::rgb(195, 160, 135)},
    // South of it; the grass just below the street at z = -100 is left open.
    {-100, -145, 45, 55, 18, Color::rgb(175, 185, 165)}, {-30, -158, 30, 30, 24, Color::rgb(190, 180, 160)},
    {30, -125, 30, 22, 12, Color::rgb(205, 185, 150)},   {30, -161, 30, 30, 30, Color::rgb(170, 175, 190)},
    {100, -145, 50, 40, 9, Color::rgb(160, 150, 140)},
};
// It takes the corner at negative x and positive z between the avenue at x = -60 and the ring,
// which kBlocks leaves empty.
constexpr kit::Park kParks[] = {{-100, 145, 50, 60}};

void build_city(GameObject& city) {
    kit::town_ground(city, 600);
    kit::town_roads(city, city::roads());
    kit::town_wall(city, city::kWallX, city::kWallZ);
    kit::town_blocks(city, kBlocks, kParks);
}

}  // namespace

void build_city_drive(core::Scene& scene) {
    kit::PassengerScene setup;
    // Set before passenger_scene is called, as the setup is how this scene hands over its own
    // in-game panels, an ingamegui on the canvas.
    setup.add_panels = [](GameObject& canvas) -> InGamePanels& { return canvas.add_component<ingamegui>(); };
    const LevelSet& levels = kit::read_level_file(scene.engine(), kLevelsFile);
    const kit::PassengerSceneParts parts = kit::passenger_scene(scene, setup, levels);
    build_city(*parts.world);
    kit::add_traffic(*parts.traffic, kit::kCityTrafficFile, parts.level);
    // The same grid that build_city lays the surfaces from, so a road moved in city::roads() moves
    // here too.
    parts.recovery->roads = kit::road_areas(city::roads());
}

}  // namespace scenes
