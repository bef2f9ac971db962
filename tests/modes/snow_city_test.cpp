// The snowed-in city: its snow, fog and slippery buses, its panels, its data as it is checked, and the
// ways a snow level that cannot be played leads back to the menu.

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "autopilot/road_graph.h"
#include "gameplay/GameStarter.h"
#include "gameplay/ingamegui.h"
#include "modes/snowingamegui.h"
#include "platform/core/render_components.h"
#include "platform/ui/button.h"
#include "platform/ui/particles.h"
#include "platform/vehicle/controller.h"
#include "scenes/level_data.h"
#include "scenes/scene_fixture.h"
#include "scenes/snow_city_scene.h"
#include "state/Loading.h"

namespace {

using core::GameObject;
using nlohmann::json;
using scenes_testing::SceneFixture;
using scenes_testing::TempData;

constexpr int kMenuIndex = 1;

json shipped(const char* name) {
    std::ifstream in(scenes_testing::repository_data() / name);
    return json::parse(in, nullptr, true, /*ignore_comments=*/true);
}

// A snow level in the snow city.
struct SnowRun {
    SceneFixture f;

    explicit SnowRun(int level, std::filesystem::path data = scenes_testing::repository_data(), int mode = 3)
        : f(std::move(data)) {
        f.store.set_int("mode", mode);
        f.store.set_int("snow_level", level);
        f.load(scenes::kSnowCityScene);
    }

    int warnings_with(std::string_view text) const {
        int n = 0;
        for (const auto& r : f.t.sink->records()) n += r.level == services::LogLevel::Warning && r.text.find(text) != std::string::npos;
        return n;
    }
};

// A copy of the data folder whose snow file is the shipped one changed by `edit`.
TempData snow_data(const std::function<void(json&)>& edit) {
    TempData data;
    json snow = shipped(scenes::kSnowLevelsFile);
    edit(snow);
    data.write(scenes::kSnowLevelsFile, snow.dump());
    return data;
}

TEST(SnowCityTest, ShowsSnowAndFogAndGivesTheBusesLessGrip) {
    SnowRun run(1);
    EXPECT_EQ(run.f.errors(), 0u);
    const auto& sky = run.f.component<core::Environment>("/Environment");
    EXPECT_GE(sky.fog_density, 0.01f);
    EXPECT_GT(std::min({sky.fog_color.r, sky.fog_color.g, sky.fog_color.b}), 0.8f);  // white
    EXPECT_EQ(run.f.component<core::MeshRenderer>("/Snow City/Ground/Grass").pattern, core::Pattern::Snow);
    EXPECT_EQ(run.f.component<core::MeshRenderer>("/Snow City/Blocks/Building 0/Building Model/Roof").pattern,
              core::Pattern::Snow);

    // Snow falls round the camera, and stays where it falls as the camera drives on.
    auto& flakes = run.f.component<ui::ParticleEffect>("/Main Camera/Snowfall");
    EXPECT_TRUE(flakes.world_space);
    run.f.frames(30);
    EXPECT_TRUE(flakes.is_emitting());
    EXPECT_GT(flakes.particles().size(), 50u);

    // The bus grips and brakes less than its data says for a dry road, by the snow file's shares.
    const scenes::BusSet buses = scenes::check_buses(shipped("buses.json"), "buses.json");
    const scenes::SnowTyres tyres = scenes::check_snow_tyres(shipped(scenes::kSnowLevelsFile), scenes::kSnowLevelsFile);
    ASSERT_TRUE(tyres.errors.empty());
    EXPECT_LT(tyres.grip, 1.0f);
    const auto& bus = run.f.component<vehicle::Controller>("/Bus 1(Clone)");
    EXPECT_FLOAT_EQ(bus.tuning.friction_slip, buses.find(1)->tuning.friction_slip * tyres.grip);
    EXPECT_FLOAT_EQ(bus.tuning.brake_force, buses.find(1)->tuning.brake_force * tyres.brakes);
    // The autopilot drives these roads slower and brakes earlier than the city's.
    const autopilot::RoadMap dry;
    const auto& roads = run.f.component<autopilot::RoadMap>("/Snow City/Roads");
    EXPECT_LT(roads.cruise_speed, dry.cruise_speed);
    EXPECT_LT(roads.braking, dry.braking);
}

TEST(SnowCityTest, ItsLevelsReportToTheSnowPanels) {
    SnowRun run(1);
    ASSERT_TRUE(snowingamegui::instance);
    EXPECT_FALSE(ingamegui::instance);
    snowingamegui& gui = *snowingamegui::instance;
    EXPECT_EQ(gui.sceneNo, scenes::kSnowCityScene);
    EXPECT_EQ(gui.LevelReward.size(), std::size_t(scenes::kLastSnowLevel) + 1);
    GameStarter& starter = *GameStarter::instance;
    for (int level = 1; level <= scenes::kLastSnowLevel; ++level) EXPECT_TRUE(starter.Levels[std::size_t(level)]) << level;
    const auto& next = gui.level_success->find_child("Next Button")->get_component<ui::Button>()->bindings;
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].method, "next_btn_pressed");
    // Home leaves to the menu through the loading screen as it stands; next and restart set it first.
    const Loading& loading = *gui.loading_panel->get_component<Loading>();
    EXPECT_EQ(loading.scen_index, kMenuIndex);
    EXPECT_FALSE(loading.is_gamePlay);
    run.f.frames(1);
    EXPECT_EQ(run.f.analytics.count_with("M3_LevelStart"), 1u);
    EXPECT_TRUE(run.f.analytics.has_event("M3_LevelStart", 1));
}

// Next after the last snow level opens no level past it and stores the level after it, which the snow
// city cannot place: back to the menu, with one line saying why.
TEST(SnowCityTest, NextAfterTheLastLevelGoesToTheMenu) {
    SnowRun run(scenes::kLastSnowLevel);
    run.f.store.set_int("snowunlock_level", scenes::kLastSnowLevel);
    snowingamegui::instance->Win_game();
    ASSERT_TRUE(snowingamegui::instance->level_success->find_child("Next Button")->get_component<ui::Button>()->click());
    EXPECT_EQ(run.f.store.get_int("snowunlock_level"), scenes::kLastSnowLevel);
    EXPECT_EQ(run.f.store.get_int("snow_level"), scenes::kLastSnowLevel + 1);
    run.f.frames(2);
    EXPECT_EQ(run.f.engine().active_scene_index(), scenes::kSnowCityScene);
    EXPECT_FALSE(GameStarter::instance->temp_level);
    EXPECT_EQ(run.warnings_with("level 16 of mode 3 cannot be played"), 1);
    run.f.frames(1);
    EXPECT_EQ(run.f.engine().active_scene_index(), kMenuIndex);
}

TEST(SnowCityTest, OutsideTheSnowModeItPlacesNothingAndGoesToTheMenu) {
    SnowRun run(1, scenes_testing::repository_data(), /*mode=*/1);
    EXPECT_FALSE(GameStarter::instance->temp_level);
    EXPECT_EQ(run.f.errors(), 0u);
    run.f.frames(1);
    EXPECT_EQ(run.f.engine().active_scene_index(), kMenuIndex);
}

TEST(SnowDataTest, TheShippedFileIsCleanWithFifteenLevels) {
    const json snow = shipped(scenes::kSnowLevelsFile);
    const scenes::LevelSet set = scenes::check_levels(snow, scenes::kSnowLevelsFile, scenes::kLastSnowLevel);
    EXPECT_TRUE(set.errors.empty()) << set.errors.front();
    EXPECT_EQ(set.levels.size(), std::size_t(scenes::kLastSnowLevel));
    EXPECT_EQ(set.highest(), scenes::kLastSnowLevel);
}

// A broken snow level is left out with one error naming the file, the level and the field; the others
// are placed, and the broken one, if stored, leads back to the menu.
TEST(SnowDataTest, ABrokenLevelIsLeftOutWithOneError) {
    const TempData data = snow_data([](json& snow) { snow["levels"][3].erase("time"); });
    SnowRun run(4, data.dir);
    int told = 0;
    for (const auto& r : run.f.t.sink->records())
        told += r.level == services::LogLevel::Error && r.text == "snow_levels.json: level 4: field \"time\" is missing";
    EXPECT_EQ(told, 1);
    EXPECT_EQ(run.f.errors(), 1u);
    EXPECT_FALSE(GameStarter::instance->Levels[4]);
    EXPECT_TRUE(GameStarter::instance->Levels[5]);
    EXPECT_FALSE(GameStarter::instance->temp_level);
    run.f.frames(1);
    EXPECT_EQ(run.f.engine().active_scene_index(), kMenuIndex);
}

TEST(SnowDataTest, LevelsPastTheLastAndBrokenTyresAreOneErrorEach) {
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        const char* error;
    };
    const Case cases[] = {
        {"a sixteenth level", [](json& s) { s["levels"][14]["level"] = 16; },
         "snow_levels.json: levels[14]: field \"level\": expected a level number from 1 to 15, got 16"},
        {"no tyres", [](json& s) { s.erase("tyres"); },
         "snow_levels.json: field \"tyres\": is missing; the buses keep their dry grip"},
        {"tyres that are no object", [](json& s) { s["tyres"] = 0.5; },
         "snow_levels.json: field \"tyres\": expected {\"grip\": share, \"brakes\": share}; the buses keep their dry grip"},
        {"no grip", [](json& s) { s["tyres"].erase("grip"); },
         "snow_levels.json: field \"tyres.grip\": is missing; the buses keep their dry grip"},
        {"brakes that do not brake", [](json& s) { s["tyres"]["brakes"] = 0; },
         "snow_levels.json: field \"tyres.brakes\": expected a share of the dry value above 0.05 and at most 1, got 0; "
         "the buses keep their dry grip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempData data = snow_data(c.edit);
        SnowRun run(1, data.dir);
        ASSERT_EQ(run.f.errors(), 1u);
        EXPECT_TRUE(run.f.t.logged(c.error));
        EXPECT_TRUE(GameStarter::instance->temp_level);  // level 1 is fine
    }
}

}  // namespace
