// The driving academy's parking side: its level data as it is checked when read, the scene the builder
// makes when the stored mode is 4, and the levels' logic proved with drive-to (the levels are driven
// through input by the scenarios and the playtest).

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "gameplay/GameStarter.h"
#include "gameplay/LevelHandle.h"
#include "gameplay/Timer.h"
#include "gameplay/ingamegui.h"
#include "modes/BusPark.h"
#include "modes/Parking.h"
#include "modes/ParkingLevelEnd.h"
#include "modes/Parklevels.h"
#include "modes/parking_sign.h"
#include "platform/core/camera.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/graphics.h"
#include "scenes/academy_parking_data.h"
#include "scenes/menu_data.h"
#include "scenes/scene_fixture.h"
#include "state/Loading.h"

namespace {

using core::GameObject;
using nlohmann::json;
using scenes::check_parking_levels;
using scenes_testing::SceneFixture;
using scenes_testing::TempData;

// Passes the checks and carries the optional parts too, so a test can spoil or erase one thing and
// know where an error comes from. The 0 in the text is outside the allowed 1 to 25 and is replaced
// by number.
json good_level(int number) {
    json level = json::parse(R"({
        "level": 0, "time": 90, "reward": 100,
        "start": {"at": [0, -70], "heading": 0},
        "bay": {"at": [0, -20], "heading": 0, "width": 6, "length": 14},
        "path": [[0, -60], [0, -40]],
        "cones": [[[-4, -60], [-4, -30]]],
        "barriers": [{"at": [10, -20], "heading": 90, "length": 8}],
        "stops": [{"at": [0, -55], "heading": 0}, {"at": [0, -45], "heading": 0}],
        "cameras": [{"at": [0, -45], "heading": 0, "size": [9, 14]}]
    })");
    level["level"] = number;
    return level;
}

TEST(ParkingDataTest, TheShippedLevelsAreFifteenAndClean) {
    std::ifstream in(scenes_testing::repository_data() / scenes::kParkingFile);
    const auto set = check_parking_levels(json::parse(in), scenes::kParkingFile);
    // gtest builds the message only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(set.errors.empty()) << set.errors.front();
    EXPECT_EQ(set.last, 15);
    for (int level = 1; level <= 15; ++level) EXPECT_NE(set.find(level), nullptr) << level;
}

TEST(ParkingDataTest, AGoodLevelReadsAsWritten) {
    const auto set = check_parking_levels(json{{"levels", {good_level(3)}}}, "parking.json");
    ASSERT_TRUE(set.errors.empty()) << set.errors.front();
    const scenes::ParkingLevelData& l = *set.find(3);
    EXPECT_EQ(l.time, 90);
    EXPECT_EQ(l.bay.width, 6);
    EXPECT_EQ(l.bay.place.at, (core::Vector2{0, -20}));
    EXPECT_EQ(l.path.size(), 2u);
    ASSERT_EQ(l.cones.size(), 1u);
    EXPECT_EQ(l.cones[0].to, (core::Vector2{-4, -30}));
    EXPECT_EQ(l.barriers[0].length, 8);
    EXPECT_EQ(l.stops.size(), 2u);
    EXPECT_EQ(l.cameras[0].size, (core::Vector2{9, 14}));

    // Only the level number, the clock, the reward, the start and the bay are needed.
    json bare = good_level(1);
    for (const char* key : {"path", "cones", "barriers", "stops", "cameras"}) bare.erase(key);
    // The bay itself is required but its width is not. The default of 5 differs from the 6 written
    // in good_level, so the check shows which one was used.
    bare["bay"].erase("width");
    const auto plain = check_parking_levels(json{{"levels", {bare}}}, "parking.json");
    ASSERT_TRUE(plain.errors.empty()) << plain.errors.front();
    EXPECT_EQ(plain.find(1)->bay.width, 5);
}

TEST(ParkingDataTest, EachBrokenLevelGivesOneLineAndIsLeftOut) {
    struct Case {
        const char* broken;  // merged into level 2
        const char* error;
    };
    // Each patch breaks one thing, because the test expects exactly one error line. Some sit close
    // to a limit: the cone ends are 0.2 m apart where 0.5 m is the least, and 4 stops are given
    // where 3 are allowed.
    const Case cases[] = {
        {R"({"time": null})", "parking.json: level 2: field \"time\" is missing"},
        {R"({"reward": -1})", "parking.json: level 2: field \"reward\": expected a whole number of coins, 0 or more, got -1"},
        {R"({"bay": null})", "parking.json: level 2: field \"bay\" is missing"},
        {R"({"bay": {"at": "here"}})", "parking.json: level 2: field \"bay.at\": expected [x, z] in metres, got \"here\""},
        {R"({"bay": {"width": 2}})", "parking.json: level 2: field \"bay.width\": expected from 3 to 12 metres, got 2"},
        {R"({"start": {"heading": "north"}})",
         "parking.json: level 2: field \"start.heading\": expected a number, got \"north\""},
        {R"({"path": [[0, -60], [0]]})", "parking.json: level 2: field \"path[1]\": expected [x, z] in metres, got [0]"},
        {R"({"cones": [[[1, 1], [1, 1.2]]]})",
         "parking.json: level 2: field \"cones[0]\": a cone line needs two ends at least 0.5 m apart"},
        {R"({"cones": [[[0, 0]]]})",
         "parking.json: level 2: field \"cones[0]\": expected [[x, z], [x, z]], the line's two ends, got [[0,0]]"},
        {R"({"barriers": [{"at": [0, 0], "length": 0}]})",
         "parking.json: level 2: field \"barriers[0].length\": expected from 0.5 to 100 metres, got 0"},
        {R"({"stops": [{"at": [0, 0]}, {"at": [0, 10]}, {"at": [0, 20]}, {"at": [0, 30]}]})",
         "parking.json: level 2: field \"stops\": expected at most 3 entries, got 4"},
        {R"({"cameras": [{"at": [0, 0], "size": [9, 0]}]})",
         "parking.json: level 2: field \"cameras[0].size\": expected two sizes above 0 m, got [9,0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.broken);
        json broken = good_level(2);
        // In a JSON merge patch null removes a key, objects are merged key by key and arrays are
        // replaced whole. So {"bay": {"width": 2}} keeps the bay's at, heading and length and
        // spoils the width alone, while a patch to cones or stops has to give the entire list.
        broken.merge_patch(json::parse(c.broken));
        // The broken level stands between two good ones, so reading has to go on past it, and last
        // is 3 although level 2 is absent.
        const auto set = check_parking_levels(json{{"levels", {good_level(1), broken, good_level(3)}}}, "parking.json");
        ASSERT_EQ(set.errors.size(), 1u);
        EXPECT_EQ(set.errors[0], c.error);
        EXPECT_EQ(set.levels.size(), 2u);
        EXPECT_EQ(set.find(2), nullptr);
        EXPECT_EQ(set.last, 3);
    }
}

TEST(ParkingDataTest, ABrokenFileOrEntryIsOneLine) {
    const struct {
        json document;
        const char* error;
    } cases[] = {
        {json::parse("[1]"), "parking.json: field \"levels\": expected an array of levels, got [1]"},
        {json{{"levels", {nullptr}}}, "parking.json: levels[0] is empty"},
        {json{{"levels", {good_level(26)}}}, "parking.json: levels[0]: field \"level\": expected a level number from 1 to 25, got 26"},
        {json{{"levels", {good_level(4), good_level(4)}}},
         "parking.json: level 4: field \"level\": level 4 is already given by levels[0]"},
    };
    // A message names an entry by its place, as in levels[0], while its number cannot be used, as
    // with 26. The second level 4 has a valid number, so it is named by that, and the message
    // points to the entry that already took it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const auto set = check_parking_levels(c.document, "parking.json");
        ASSERT_EQ(set.errors.size(), 1u);
        EXPECT_EQ(set.errors[0], c.error);
    }
}

// A parking level of the academy, loaded as the menu's play button does.
struct Academy {
    SceneFixture f;
    explicit Academy(int level, std::filesystem::path data = scenes_testing::repository_data()) : f(std::move(data)) {
        // The mode and the level are stored first because the scene is built from the store during
        // load(3).
        f.store.set_int("mode", 4);
        f.store.set_int("Parking_level", level);
        f.load(3);
    }
    // The copy that GameStarter placed in the scene. starter.Levels holds the templates, so checks
    // on what happens during play must use this one.
    GameObject& placed() { return *GameStarter::instance->temp_level; }
    bool shown(std::string_view path) { return f.at(path).active_in_hierarchy(); }
    // Puts the bus on the target instead of driving it there, so callers must run frames
    // afterwards for the level to react. A failed ASSERT_NE leaves only this helper, not the test
    // that called it.
    void drive_to(GameObject& target) {
        GameObject* bus = f.engine().find_with_tag("Player");
        ASSERT_NE(bus, nullptr);
        // Only the heading is taken from the target: atan2 of x and z gives the turn about the y
        // axis, and 57.2957795 makes it degrees, so a target facing along +x gives 90. Pitch and
        // roll are 0, which keeps the bus upright.
        const core::Vector3 ahead = target.transform().forward();
        bus->transform().set_position_and_rotation(target.transform().position(),
                                                   core::Quaternion::euler(0, std::atan2(ahead.x, ahead.z) * 57.2957795f, 0));
        // Clears the speed so that the bus rests where it is put and does not carry its old motion
        // out of the target.
        bus->get_component<physics::Body>()->set_velocity({});
    }
};

TEST(AcademySceneTest, TheStoredModePicksTheParkingSide) {
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        SceneFixture f;
        f.store.set_int("mode", mode);
        f.store.set_int("Parking_level", 1);
        f.load(3);
        EXPECT_EQ(f.engine().active_scene_name(), "MadiumDrivingAcademy");
        EXPECT_EQ(f.engine().find_path("/Yard"), nullptr);
        // Modes 1 to 3 load the same scene but without the yard and without a GameStarter, so code
        // running there cannot count on GameStarter::instance.
        EXPECT_FALSE(GameStarter::instance);
    }
    Academy a(1);
    EXPECT_EQ(a.f.errors(), 0u);
    EXPECT_NE(a.f.engine().find_path("/Yard/Buildings/Office"), nullptr);
    EXPECT_NE(a.f.engine().find_path("/Level 1(Clone)"), nullptr);
}

TEST(AcademySceneTest, TheStarterAndThePanelsHoldTheParkingLevelsAndGoOnInThisScene) {
    Academy a(1);
    GameStarter& starter = *GameStarter::instance;
    ingamegui& gui = *ingamegui::instance;
    // One slot more than there are levels: slot 0 is empty, so a level number is used directly as
    // the index.
    ASSERT_EQ(starter.Levels.size(), 16u);
    EXPECT_FALSE(starter.Levels[0]);
    for (int level = 1; level <= 15; ++level) {
        SCOPED_TRACE(level);
        EXPECT_TRUE(starter.Levels[std::size_t(level)]);
        EXPECT_GE(starter.LevelTime[std::size_t(level)], 60);
        // For level 1 this compares with slot 0, so its reward must be above the filler value
        // there; after that each level must pay more than the one before.
        EXPECT_GT(starter.LevelReward[std::size_t(level)], starter.LevelReward[std::size_t(level) - 1]);
    }
    EXPECT_EQ(gui.LevelReward, starter.LevelReward);
    EXPECT_EQ(gui.sceneNo, 3);
    EXPECT_EQ(gui.loading_panel->get_component<Loading>()->scen_index, 3);
    EXPECT_EQ(gui.disable_obj.front(), starter.driving_canvas);
    auto& next = a.f.component<ui::Button>("/InGame GUI/Success Panel/Next Button");
    EXPECT_EQ(next.bindings.front().method, "next_btn_pressed");
    EXPECT_EQ(starter.GameTime->get_component<Timer>(), Timer::instance.get());
    // The academy has no traffic and no call between stops.
    EXPECT_FALSE(starter.traffic);
    EXPECT_FALSE(a.shown("/InGame GUI/Call Panel"));
    EXPECT_EQ(starter.GivenTime->text, std::to_string(starter.LevelTime[1]));
    EXPECT_TRUE(a.f.engine().find_with_tag("Player"));
}

// What every level template holds: the bay with its view, arrow and fail volumes, fail volumes on every
// cone line and barrier, camera zones with their views, and stops that never end the route.
TEST(AcademySceneTest, EveryLevelHasItsBayFailVolumesCamerasAndStops) {
    Academy a(1);
    const GameStarter& starter = *GameStarter::instance;
    std::ifstream in(scenes_testing::repository_data() / scenes::kParkingFile);
    // The file is read again here, so the counts below compare the built templates with the data
    // and need no change when a level gains or loses a cone line or a camera.
    const auto data = check_parking_levels(json::parse(in), scenes::kParkingFile);
    int with_stops = 0, with_zones = 0;
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE(n);
        const GameObject& root = *starter.Levels[std::size_t(n)];
        const scenes::ParkingLevelData& d = *data.find(n);
        const auto& handle = *root.get_component<LevelHandle>();
        const GameObject* bay = root.find_child("Bay");
        ASSERT_NE(bay, nullptr);
        const auto& parking = *bay->get_component<Parklevels>();
        EXPECT_TRUE(bay->get_component<physics::BoxCollider>()->is_trigger);
        ASSERT_TRUE(parking.cam && parking.arrow);
        EXPECT_FALSE(parking.cam->active_self());
        EXPECT_NE(parking.cam->get_component<core::Camera>(), nullptr);
        EXPECT_NE(parking.arrow->get_component<parking_sign>(), nullptr);
        ASSERT_EQ(handle.PointDirection.size(), 1u);
        EXPECT_EQ(handle.PointDirection[0], parking.arrow);
        for (const char* side : {"Side Cones Left", "Side Cones Right", "End Barrier"})
            EXPECT_NE(bay->find_child(side)->get_component<ParkingLevelEnd>(), nullptr) << side;

        std::size_t lines = 0, zones = 0;
        // Only direct children are walked. The three fail volumes checked above sit under the bay,
        // so they are not counted, and lines must equal the cone lines plus the barriers.
        for (const auto& child : root.children()) {
            if (child->get_component<ParkingLevelEnd>()) {
                ++lines;
                EXPECT_TRUE(child->get_component<physics::BoxCollider>()->is_trigger);
            }
            if (const auto* zone = child->get_component<BusPark>()) {
                ++zones;
                ASSERT_TRUE(zone->PickPointcamera);
                EXPECT_FALSE(zone->PickPointcamera->active_self());
                EXPECT_EQ(zone->PickPointcamera->parent(), child.get());
            }
        }
        EXPECT_EQ(lines, d.cones.size() + d.barriers.size());
        EXPECT_EQ(zones, d.cameras.size());
        EXPECT_EQ(root.find_child("Guide Marks")->children().size(), d.path.size());
        EXPECT_GE(d.path.size(), 5u);

        if (d.stops.empty()) {
            EXPECT_TRUE(handle.picksanddroppoints.empty());
            continue;
        }
        ++with_stops;
        EXPECT_NE(root.find_child("First Stop"), nullptr);
        ASSERT_EQ(handle.picksanddroppoints.size(), d.stops.size() + 1);
        EXPECT_EQ(handle.picksanddroppoints.back()->components().size(), 0u);  // the route never ends by itself
        // The route has one entry more than the data has stops, the last being the bare end. With
        // 2 stops it has 3 entries and only index 1 is checked for Parking; with a single stop the
        // loop does not run.
        for (std::size_t i = 1; i < d.stops.size(); ++i) {
            ++with_zones;
            EXPECT_NE(handle.picksanddroppoints[i]->get_component<Parking>(), nullptr);
        }
    }
    // These floors keep the test from passing with the stop checks skipped for every level.
    EXPECT_GE(with_stops, 3);
    EXPECT_GE(with_zones, 3);
}

TEST(AcademySceneTest, TheGuideArrowTurnsToThePlacedBay) {
    Academy a(4);
    ASSERT_TRUE(parking_sign::park);
    EXPECT_EQ(parking_sign::park.get(), a.placed().find_child("Bay/Target"));
    a.f.t.frames(1);
    const GameObject& arrow = *a.placed().find_child("Guide Arrow");
    const core::Vector3 to_bay = (parking_sign::park->transform().position() - arrow.transform().position()).normalized();
    // The dot product of two unit vectors is the cosine of the angle between them, so 1e-4 below 1
    // allows about 0.8 degrees.
    EXPECT_NEAR(core::Vector3::dot(arrow.transform().forward(), to_bay), 1, 1e-4f);
}

// Level 9: a stop where the passengers board, then a stop zone where they alight, then the bay.
TEST(AcademySceneTest, AStopZoneLevelBoardsHoldsAndGivesTheBusBackBeforeTheBay) {
    Academy a(9);
    GameStarter::instance->callPanelShow();
    a.f.t.frames(2);
    Timer& clock = *Timer::instance;
    GameObject& level = a.placed();
    physics::Body& bus = *a.f.engine().find_with_tag("Player")->get_component<physics::Body>();

    a.drive_to(*level.find_child("First Stop"));
    a.f.t.run_for(3);
    EXPECT_FALSE(level.find_child("Passenger 0")->active_self());  // on board
    EXPECT_FALSE(bus.is_kinematic);
    EXPECT_TRUE(a.shown("/InGame GUI/HUD/Driving Controls"));
    EXPECT_TRUE(level.find_child("Route/Stop 1")->active_self());
    ASSERT_TRUE(Parking::instance);
    EXPECT_EQ(Parking::instance->playerCar.get(), &bus.game_object());

    // Read after the boarding and just before the arrival, so only the time granted at this stop
    // is measured: 50 s in all. The 0.1 leaves room for the three frames run in between.
    const float before = clock.StartTime;
    a.drive_to(*level.find_child("Route/Stop 1"));
    // Enough frames for the stop zone to take the bus and too few for the passengers to finish
    // walking, so the checks see the state in between: bus held, controls and countdown hidden.
    a.f.t.frames(3);
    EXPECT_TRUE(bus.is_kinematic);
    EXPECT_FALSE(a.shown("/InGame GUI/HUD/Driving Controls"));
    EXPECT_FALSE(a.shown("/InGame GUI/Countdown"));  // it waits while the passengers walk
    EXPECT_NEAR(clock.StartTime, before + 30 + 20, 0.1f);

    // The passengers step out and reach the pavement: the bus and its controls are the player's again.
    a.f.t.run_for(5);
    EXPECT_FALSE(bus.is_kinematic);
    EXPECT_TRUE(a.shown("/InGame GUI/HUD/Driving Controls"));
    EXPECT_TRUE(a.shown("/InGame GUI/Countdown"));
    EXPECT_EQ(LevelHandle::instance->counter, 2);
    EXPECT_FALSE(ingamegui::instance->level_success->active_self());  // the route end is no win

    a.drive_to(*level.find_child("Bay"));
    a.f.t.run_for(3.2f);
    EXPECT_TRUE(ingamegui::instance->level_success->active_self());
    // Counts over the whole run, so a win also reported at the end of the route would give 2.
    EXPECT_EQ(a.f.analytics.count_with("M1_LevelWin"), 1u);
}

TEST(AcademySceneTest, TheMenusParkingScreenOffersEveryLevelOfTheData) {
    SceneFixture f;
    const scenes::MenuData menu = scenes::read_menu(f.engine());
    ASSERT_NE(menu.screen(4), nullptr);
    // Written out and not taken from the data, so a new level means changing this number together
    // with the one in TheShippedLevelsAreFifteenAndClean.
    EXPECT_EQ(menu.screen(4)->levels, 15);
    EXPECT_EQ(f.errors(), 0u);
}

TEST(AcademySceneTest, AStoredLevelPastTheLastGoesBackToTheMenu) {
    // Levels ends at index 15, so 16 has no template. The academy scene is still loaded first, and
    // the return to scene 1 is checked a frame later.
    Academy a(16);
    a.f.t.frames(1);
    EXPECT_EQ(a.f.engine().active_scene_index(), 1);
    EXPECT_TRUE(a.f.t.logged("GameStarter: level 16 of mode 4 cannot be played"));
}

TEST(AcademySceneTest, ABrokenLevelIsLoggedOnceAndTheOthersArePlaced) {
    TempData data;
    std::ifstream in(scenes_testing::repository_data() / scenes::kParkingFile);
    json document = json::parse(in);
    document["levels"][6]["bay"]["width"] = "wide";
    data.write(scenes::kParkingFile, document.dump());
    {
        // The first academy is destroyed at the end of this block, before the second is built:
        // GameStarter is reached through a static instance, which two live fixtures would share.
        // data is declared outside because both academies read from its folder.
        Academy a(7, data.dir);
        EXPECT_EQ(a.f.errors(), 1u);
        EXPECT_TRUE(a.f.t.logged("parking.json: level 7: field \"bay.width\": expected a number, got \"wide\""));
        a.f.t.frames(1);
        EXPECT_EQ(a.f.engine().active_scene_index(), 1);  // level 7 cannot be played: the menu
    }
    Academy b(8, data.dir);
    // A level that is left out does not shift the ones after it: level 8 is still found under its
    // own number and placed.
    EXPECT_EQ(b.f.engine().active_scene_index(), 3);
    EXPECT_NE(b.f.engine().find_path("/Level 8(Clone)"), nullptr);
}

}  // namespace
