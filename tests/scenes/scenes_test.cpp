// The scene builders: the build list, the consent scene and the passenger scene as the game components
// need them, every shipped level played to its win, and what a broken data file does to the scene.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "gameplay/GameStarter.h"
#include "gameplay/LevelHandle.h"
#include "gameplay/PassengrPath.h"
#include "gameplay/Timer.h"
#include "gameplay/ingamegui.h"
#include "gameplay/passangerMovement.h"
#include "gameplay/passangercontroller.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "platform/vehicle/controller.h"
#include "scene_fixture.h"
#include "scenes/level_data.h"
#include "state/Loading.h"
#include "world/interactiveSound.h"

namespace {

using core::GameObject;
using scenes_testing::SceneFixture;
using scenes_testing::TempData;

using scenes_testing::kFrame;
using scenes_testing::shown;

// What the runner's drive-to does: the bus put down at the target, at rest, facing its way.
void drive_to(core::Engine& engine, GameObject& target) {
    GameObject* bus = engine.find_with_tag("Player");
    ASSERT_NE(bus, nullptr);
    const core::Vector3 ahead = target.transform().forward();
    bus->transform().set_position_and_rotation(
        target.transform().position(), core::Quaternion::euler(0, std::atan2(ahead.x, ahead.z) * 57.2957795f, 0));
    bus->get_component<physics::Body>()->set_velocity({});
}

// A level of mode 1 in the passenger scene.
struct CityRun {
    SceneFixture f;

    explicit CityRun(int level, std::filesystem::path data = scenes_testing::repository_data()) : f(std::move(data)) {
        f.store.set_int("mode", 1);
        f.store.set_int("level_no", level);
        f.load(2);
    }

    // Frames until `done` holds; the seconds that took, or -1 when it did not within `limit`.
    float until(const std::function<bool()>& done, float limit) {
        for (int n = 0; n * kFrame <= limit; ++n) {
            if (done()) return float(n) * kFrame;
            f.t.frames(1);
        }
        return -1;
    }
};

TEST(BuildListTest, FiveScenesByIndexWithTheirBuilders) {
    const auto list = scenes::build_list();
    const std::vector<std::string> names = {"Preloading", "MainMenu", "CityDrive", "MadiumDrivingAcademy", "SnowCity"};
    ASSERT_EQ(list.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(list[i].name, names[i]);
    EXPECT_TRUE(list[0].build);
    EXPECT_TRUE(list[1].build);
    EXPECT_TRUE(list[2].build);
    EXPECT_TRUE(list[3].build);
}

// Every button and hold button of the built scenes calls a method its target has, with an argument it
// takes: a binding to a misspelt method would only show when the player pressed it.
TEST(BuildListTest, EveryBindingNamesARegisteredMethodOfItsTarget) {
    for (int index : {0, 1, 2, 3}) {
        SCOPED_TRACE(index);
        SceneFixture f;
        f.store.set_int("mode", index == 3 ? 4 : 1);  // the academy's parking side
        f.store.set_int("level_no", 1);
        f.store.set_int("Parking_level", 1);
        f.load(index);
        int bindings = 0;
        auto check = [&](const GameObject& o, const std::vector<ui::Binding>& list) {
            for (const ui::Binding& b : list) {
                ++bindings;
                SCOPED_TRACE(o.path() + " -> " + b.method);
                ASSERT_TRUE(b.target);
                const core::TypeInfo* type = f.engine().registry().type_of(*b.target);
                ASSERT_NE(type, nullptr);
                const core::MethodInfo* m = type->find_method(b.method);
                ASSERT_NE(m, nullptr);
                const bool has_arg = !std::holds_alternative<std::monostate>(b.arg);
                EXPECT_EQ(has_arg, m->arg != core::ArgKind::None);
            }
        };
        f.engine().for_each_live_object([&](GameObject& o) {
            for (auto* b : o.get_components<ui::Button>()) check(o, b->bindings);
            for (auto* l : o.get_components<ui::PointerListener>()) {
                check(o, l->down_bindings);
                check(o, l->up_bindings);
            }
        });
        EXPECT_GT(bindings, index == 0 ? 1 : 20);
        EXPECT_EQ(f.errors(), 0u);
    }
}

TEST(PreloadingSceneTest, TheConsentButtonsAnswerAndThePanelClosesThroughItsAnimator) {
    for (const auto& [button, consent_answer] : {std::pair{"Accept Button", 1}, std::pair{"Decline Button", 0}}) {
        SCOPED_TRACE(button);
        SceneFixture f;
        f.load(0);
        GameObject& gdpr = f.at("/Canvas/GDPR Panel");
        GameObject& loading = f.at("/Canvas/Loading Panel");
        EXPECT_TRUE(gdpr.active_in_hierarchy());
        EXPECT_FALSE(loading.active_in_hierarchy());
        const auto& l = *loading.get_component<Loading>();
        EXPECT_EQ(l.scen_index, 1);
        EXPECT_EQ(l.waitTime, 3);
        EXPECT_FALSE(l.is_gamePlay);
        EXPECT_TRUE(l.fill_bar && l.prctage_txt);

        auto& b = f.component<ui::Button>(std::string("/Canvas/GDPR Panel/") + button);
        ASSERT_EQ(b.bindings.size(), 1u);
        EXPECT_EQ(b.bindings[0].arg, core::Arg(consent_answer));
        ASSERT_TRUE(b.click());
        EXPECT_EQ(f.store.get_int("Privacy"), 1);
        EXPECT_EQ(f.store.get_int("GDPR_CONSENT"), 1);
        f.t.frames(1);
        EXPECT_EQ(gdpr.get_component<ui::Animator>()->current_state(), "Close");
        f.t.run_for(1.35f);
        EXPECT_TRUE(gdpr.active_in_hierarchy());
        f.t.run_for(0.1f);
        EXPECT_FALSE(gdpr.active_in_hierarchy());
        EXPECT_TRUE(loading.active_in_hierarchy());
    }
}

struct CitySceneTest : ::testing::Test {
    CityRun run{1};
    GameStarter& starter = *GameStarter::instance;
    ingamegui& gui = *ingamegui::instance;
};

TEST_F(CitySceneTest, TheStarterAndThePanelsHoldWhatTheGameNeeds) {
    EXPECT_EQ(run.f.errors(), 0u);
    for (auto* o : {&starter.traffic, &starter.showLevelno, &starter.start_panel, &starter.callPanel,
                    &starter.GameTime, &starter.ingame_panel, &starter.driving_canvas})
        EXPECT_TRUE(*o);
    EXPECT_TRUE(starter.No_of_Passenger_in_Level && starter.No_of_Bags_in_Level && starter.GivenTime);
    ASSERT_TRUE(starter.fadeScreen);
    auto* fade = starter.fadeScreen->game_object().get_component<ui::Animator>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->states().front().name, "fadeScreen");
    EXPECT_NE(starter.GameTime->get_component<Timer>(), nullptr);
    EXPECT_EQ(Timer::instance.get(), starter.GameTime->get_component<Timer>());

    for (auto* o : {&gui.ingame_panel, &gui.pause_panel, &gui.fail_panel, &gui.level_success, &gui.loading_panel,
                    &gui.resume_panel})
        EXPECT_TRUE(*o);
    ASSERT_EQ(gui.disable_obj.size(), 1u);
    EXPECT_EQ(gui.disable_obj[0], starter.driving_canvas);
    EXPECT_EQ(gui.control_active.size(), 3u);
    EXPECT_TRUE(gui.coins_txt && gui.petrol_bar && gui.fill_bar);
    EXPECT_EQ(gui.game_object().tag(), "ingamegui");
    EXPECT_EQ(gui.sceneNo, 2);
    EXPECT_TRUE(gui.loading_panel->get_component<Loading>()->is_gamePlay);

    GameObject* hooks = run.f.engine().find_with_tag("interactiveSound");
    ASSERT_NE(hooks, nullptr);
    EXPECT_TRUE(hooks->get_component<interactiveSound>()->Click_sound);
    EXPECT_EQ(starter.intrcsound.get(), hooks->get_component<interactiveSound>());
    EXPECT_EQ(starter.gui_script.get(), &gui);

    // Waking order: the countdown and the panels before the starter.
    std::vector<std::string> order;
    run.f.engine().active_scene()->for_each_object([&](GameObject& o) { order.push_back(o.name()); });
    auto at = [&](const char* name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_LT(at("Countdown"), at("Game Starter"));
    EXPECT_LT(at("InGame GUI"), at("Game Starter"));
    EXPECT_LT(at("Sound Hooks"), at("InGame GUI"));
}

// The result panels hold their rows close: no stretch of a panel, top to bottom, is left empty.
TEST_F(CitySceneTest, TheResultPanelsHaveNoEmptyGap) {
    const ui::Rect screen{{0, 0}, {ui::Canvas::kReferenceWidth, ui::Canvas::kReferenceHeight}};
    for (const auto* panel : {&gui.level_success, &gui.fail_panel, &gui.resume_panel}) {
        const GameObject& p = **panel;
        SCOPED_TRACE(p.name());
        const ui::Rect box = ui::place(p.get_component<ui::RectTransform>(), screen).rect;
        std::vector<std::pair<float, float>> rows;
        for (const auto& child : p.children())
            if (const auto* t = child->get_component<ui::RectTransform>()) {
                const ui::Rect r = ui::place(t, box).rect;
                if (r.height() < box.height()) rows.emplace_back(r.min.y, r.max.y);
            }
        std::sort(rows.begin(), rows.end());
        float reached = box.min.y;
        for (const auto& [top, bottom] : rows) {
            EXPECT_LE(top - reached, 50) << "empty from " << reached - box.min.y << " to " << top - box.min.y;
            reached = std::max(reached, bottom);
        }
        EXPECT_LE(box.max.y - reached, 50);
    }
}

// Next and restart load the scene again; a level's template, made when the level is first played in the
// run, serves from then on.
TEST_F(CitySceneTest, LevelTemplatesAreMadeWhenFirstPlayedAndKeptForTheRun) {
    const std::vector<core::Ref<GameObject>> first = starter.Levels;
    const core::Ref<GameStarter> old(starter);
    ASSERT_TRUE(first[1]);
    ASSERT_TRUE(first[2]);
    EXPECT_TRUE(first[1]->is_template());
    const GameObject* route = first[1]->find_child("Route");
    EXPECT_NE(route, nullptr);
    EXPECT_TRUE(first[2]->children().empty());  // not played yet
    EXPECT_EQ(first[2]->get_component<LevelHandle>(), nullptr);

    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        run.f.store.set_int("level_no", level);
        run.f.load(2);
        EXPECT_FALSE(old);
        ASSERT_TRUE(GameStarter::instance);
        EXPECT_EQ(GameStarter::instance->Levels, first);
        EXPECT_TRUE(run.f.t.engine.find_path(services::cat("/Level ", level, "(Clone)")));
        EXPECT_EQ(GameStarter::instance->No_of_Passenger_in_Level->text,
                  std::to_string(LevelHandle::instance->no_of_passengers));
    }
    EXPECT_EQ(first[1]->find_child("Route"), route);
    EXPECT_NE(first[2]->get_component<LevelHandle>(), nullptr);
    EXPECT_TRUE(first[3]->children().empty());
    EXPECT_EQ(run.f.errors(), 0u);
}

TEST_F(CitySceneTest, LevelAndBusSlotsAreIndexedByNumberFromTheData) {
    // Every level that the menu or a next button can reach.
    ASSERT_EQ(starter.Levels.size(), std::size_t(scenes::kMaxLevel) + 1);
    EXPECT_FALSE(starter.Levels[0]);
    EXPECT_EQ(starter.LevelTime[0], 0);
    for (int level = 1; level <= scenes::kMaxLevel; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(starter.Levels[std::size_t(level)]);
        run.f.engine().make_template(*starter.Levels[std::size_t(level)]);
        EXPECT_NE(starter.Levels[std::size_t(level)]->get_component<LevelHandle>(), nullptr);
        EXPECT_GT(starter.LevelTime[std::size_t(level)], 0);
        EXPECT_GT(starter.LevelReward[std::size_t(level)], 0);
    }
    EXPECT_EQ(gui.LevelReward, starter.LevelReward);
    ASSERT_GE(starter.Players.size(), 2u);
    EXPECT_FALSE(starter.Players[0]);
    EXPECT_TRUE(starter.Players[1]);
    EXPECT_EQ(starter.PlayerBGMusic.size(), starter.Players.size());
    EXPECT_TRUE(shown(starter.PlayerBGMusic[1]));  // the chosen bus's
    EXPECT_FALSE(shown(starter.PlayerBGMusic[2]));

    // The intro waits with the level's numbers.
    EXPECT_TRUE(shown(starter.start_panel));
    EXPECT_EQ(starter.GivenTime->text, "90");
    EXPECT_EQ(starter.No_of_Passenger_in_Level->text, "3");
    EXPECT_FALSE(shown(starter.GameTime));
    EXPECT_FALSE(shown(starter.ingame_panel));
}

TEST_F(CitySceneTest, ThePlacedBusHasThePartsTheGameLooksUp) {
    GameObject* bus = run.f.engine().find_with_tag("Player");
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->transform().position().z, -140);  // level 1's start
    for (const char* child : {"All Audio Sources", "Target", "Target (1)", "Target (2)"})
        EXPECT_NE(bus->find_child(child), nullptr) << child;
    EXPECT_NE(bus->get_component<physics::Body>(), nullptr);
    EXPECT_NE(bus->get_component<vehicle::Controller>(), nullptr);
    ASSERT_TRUE(PassengrPath::instance);
    EXPECT_EQ(PassengrPath::instance->game_object().parent(), bus);
    EXPECT_TRUE(PassengrPath::instance->game_object().get_component<physics::BoxCollider>()->is_trigger);
    EXPECT_EQ(PassengrPath::instance->bags.size(), 2u);
    bool sensor = false;
    for (const auto& c : bus->children())
        if (c->tag() == "cube") sensor = c->get_component<physics::Collider>()->is_trigger;
    EXPECT_TRUE(sensor);
    // Boarding passengers walk to the targets, inside the boarding trigger.
    const auto& door = *PassengrPath::instance->game_object().get_component<physics::BoxCollider>();
    for (const char* target : {"Target", "Target (1)", "Target (2)"}) {
        const core::Vector3 p = bus->find_child(target)->transform().local_position() + core::Vector3{0, 0.9f, 0};
        EXPECT_LT(std::fabs(p.x - door.center.get().x), door.size.get().x / 2) << target;
        EXPECT_LT(std::fabs(p.z - door.center.get().z), door.size.get().z / 2) << target;
    }
}

TEST_F(CitySceneTest, EveryLevelTemplateKeepsItsFirstStopOutsideTheRoute) {
    for (int level = 1; level <= scenes::kMaxLevel; ++level) {
        SCOPED_TRACE(level);
        const GameObject& root = *starter.Levels[std::size_t(level)];
        run.f.engine().make_template(root);
        const auto& handle = *root.get_component<LevelHandle>();
        EXPECT_TRUE(handle.start_position);
        ASSERT_EQ(handle.PointDirection.size(), 1u);
        EXPECT_GE(handle.passangers.size(), 2u);
        for (const auto& p : handle.passangers) {
            EXPECT_EQ(p->tag(), "Passenger");
            EXPECT_NE(p->get_component<passangerMovement>(), nullptr);
            EXPECT_TRUE(p->get_component<physics::Collider>()->is_trigger);
            EXPECT_TRUE(p->get_component<physics::Body>()->is_kinematic);
        }
        const GameObject* first = root.find_child("First Stop");
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->get_component<passangercontroller>()->pickup);
        ASSERT_GE(handle.picksanddroppoints.size(), 2u);
        EXPECT_EQ(handle.picksanddroppoints[0]->get_component<passangercontroller>(), nullptr);
        for (std::size_t i = 1; i < handle.picksanddroppoints.size(); ++i) {
            const GameObject& point = *handle.picksanddroppoints[i];
            const auto* controller = point.get_component<passangercontroller>();
            ASSERT_NE(controller, nullptr);
            EXPECT_TRUE(point.get_component<physics::Collider>()->is_trigger);
            ASSERT_NE(point.find_child("Direction"), nullptr);
            EXPECT_EQ(point.find_child("Direction")->tag(), "direction");
            if (controller->dropup)
                for (const auto* spot : {&controller->dropposition, &controller->dropposition1, &controller->dropposition2})
                    if (*spot) {
                        EXPECT_NE((*spot)->get_component<PassengerStop>(), nullptr);
                    }
        }
    }
}

// Each shipped level, driven stop by stop: the first stop is there from the start, every boarding and
// drop adds 30 s, every drop is ended by a passenger reaching a destination, and the win follows the
// route's end after 0.5 s + 3 s (0.5 s after a finish point).
TEST(CityLevelsTest, EveryLevelCanBePlayedToItsWin) {
    for (int level = 1; level <= scenes::kMaxLevel; ++level) {
        SCOPED_TRACE(level);
        CityRun run(level);
        core::Engine& engine = run.f.engine();
        GameStarter& starter = *GameStarter::instance;
        LevelHandle& route = *LevelHandle::instance;
        GameObject& first = *route.game_object().find_child("First Stop");
        EXPECT_TRUE(first.active_in_hierarchy());
        starter.callPanelShow();
        run.f.t.frames(1);

        std::vector<GameObject*> stops = {&first};
        for (std::size_t i = 1; i < route.picksanddroppoints.size(); ++i) stops.push_back(route.picksanddroppoints[i].get());
        for (std::size_t s = 0; s < stops.size(); ++s) {
            SCOPED_TRACE(stops[s]->name());
            const auto& point = *stops[s]->get_component<passangercontroller>();
            ASSERT_TRUE(stops[s]->active_in_hierarchy());
            EXPECT_EQ(engine.find_with_tag("direction")->parent(), stops[s]);
            const float before = Timer::instance->StartTime;
            const int counter = route.counter;
            drive_to(engine, *stops[s]);
            run.f.t.frames(2);  // the next physics step, which at 60 frames a second may come a frame later
            EXPECT_FALSE(shown(starter.GameTime));
            if (point.pickup) {
                ASSERT_GE(run.until([&] { return shown(starter.GameTime); }, 5), 0) << "nobody boarded";
                EXPECT_NEAR(Timer::instance->StartTime, before + 30, 0.5f);
            } else if (point.dropup) {
                ASSERT_GE(run.until([&] { return route.counter > counter; }, 8), 0) << "nobody reached a destination";
                EXPECT_NEAR(Timer::instance->StartTime, before + 30, 0.5f);
            } else {
                EXPECT_NEAR(run.until([&] { return shown(ingamegui::instance->level_success); }, 2), 0.5f, 2 * kFrame);
                break;
            }
            if (route.counter == int(route.picksanddroppoints.size())) {
                EXPECT_NEAR(run.until([&] { return shown(ingamegui::instance->level_success); }, 5), 3.5f, 2 * kFrame);
                break;
            }
            run.f.t.run_for(2.1f);  // the boarding fade is over before the bus drives on
        }
        EXPECT_TRUE(shown(ingamegui::instance->level_success));
        EXPECT_EQ(ingamegui::instance->coins_txt->text, std::to_string(starter.LevelReward[std::size_t(level)]));
        EXPECT_EQ(run.f.analytics.count_with("M1_LevelWin"), 1u);
        EXPECT_EQ(run.f.errors(), 0u);
    }
}

// The real-time waits of a stop: the fade screen is on while the bus is held, off 2 s after boarding and
// 1 s after a drop; the call panel comes 3 s of game time after the drop's fade ends.
TEST(CityLevelsTest, StopsFadeForTheirRealTimeWaitsAndThenCallTheNextPassenger) {
    CityRun run(2);
    core::Engine& engine = run.f.engine();
    GameStarter& starter = *GameStarter::instance;
    LevelHandle& route = *LevelHandle::instance;
    auto fading = [&] { return starter.fadeScreen->enabled(); };
    starter.callPanelShow();
    run.f.t.frames(1);
    EXPECT_FALSE(fading());

    drive_to(engine, *route.game_object().find_child("First Stop"));
    run.f.t.frames(2);
    EXPECT_TRUE(fading());
    ASSERT_GE(run.until([&] { return shown(starter.GameTime); }, 5), 0);
    EXPECT_TRUE(fading());  // boarding starts the fade again
    run.f.t.run_for(2.0f - 2 * kFrame);
    EXPECT_TRUE(fading());
    run.f.t.run_for(3 * kFrame);
    EXPECT_FALSE(fading());

    drive_to(engine, *route.picksanddroppoints[1]);
    ASSERT_GE(run.until(fading, 0.1f), 0);
    EXPECT_NEAR(run.until([&] { return !fading(); }, 2), 1.0f, 2 * kFrame);
    EXPECT_FALSE(shown(starter.callPanel));
    EXPECT_NEAR(run.until([&] { return shown(starter.callPanel); }, 4), 3.0f, 2 * kFrame);
    EXPECT_EQ(route.counter, 2);
}

// A level whose data is broken is not started: one error names the file, the level and the field, the
// starter places nothing and goes back to the menu.
TEST(CityDataTest, ABrokenLevelIsLeftOutWithOneError) {
    TempData data;
    nlohmann::json levels;
    std::ifstream(data.dir / "levels.json") >> levels;
    levels["levels"][2].erase("reward");
    data.write("levels.json", levels.dump());

    CityRun run(3, data.dir);
    const std::string error = "levels.json: level 3: field \"reward\" is missing";
    int told = 0;
    for (const auto& r : run.f.t.sink->records())
        if (r.level == services::LogLevel::Error && r.text == error) ++told;
    EXPECT_EQ(told, 1);
    GameStarter& starter = *GameStarter::instance;
    EXPECT_FALSE(starter.Levels[3]);
    EXPECT_TRUE(starter.Levels[2]);
    EXPECT_FALSE(starter.temp_level);
    EXPECT_EQ(run.f.engine().find_with_tag("Player"), nullptr);
    run.f.t.frames(1);
    EXPECT_EQ(run.f.engine().active_scene_index(), 1);
}

// Next and restart find the numbers read at the first load: the files are not read again.
TEST(CityDataTest, TheLevelAndBusFilesAreReadOnceARun) {
    TempData data;
    CityRun run(1, data.dir);
    std::filesystem::remove(data.dir / "levels.json");
    std::filesystem::remove(data.dir / "buses.json");
    run.f.load(2);
    EXPECT_FALSE(run.f.t.logged("levels.json"));
    EXPECT_FALSE(run.f.t.logged("buses.json"));
    ASSERT_TRUE(GameStarter::instance);
    EXPECT_TRUE(GameStarter::instance->Levels[1]);
    EXPECT_GT(GameStarter::instance->LevelTime[1], 0);
    EXPECT_TRUE(GameStarter::instance->Players[1]);
    EXPECT_NE(run.f.engine().find_with_tag("Player"), nullptr);
}

// Next after the last level loads the city for level 26, past the last there is, which goes on to the
// menu.
TEST(CityLevelsTest, NextAfterTheLastLevelGoesToTheMenu) {
    CityRun run(scenes::kMaxLevel);
    ingamegui::instance->Win_game();
    ASSERT_TRUE(ingamegui::instance->level_success->find_child("Next Button")->get_component<ui::Button>()->click());
    EXPECT_EQ(run.f.store.get_int("level_no"), scenes::kMaxLevel + 1);
    run.f.t.frames(2);
    EXPECT_EQ(run.f.engine().active_scene_index(), 2);
    EXPECT_FALSE(GameStarter::instance->temp_level);
    EXPECT_TRUE(run.f.t.logged("level 26 of mode 1 cannot be played"));
    run.f.t.frames(1);
    EXPECT_EQ(run.f.engine().active_scene_index(), 1);
}

TEST(CityDataTest, ABrokenBusOrAMissingFileLeavesItsSlotsEmpty) {
    {
        TempData data;
        data.write("buses.json", R"({"buses": [{"bus": 1, "price": 0, "seats": 40, "tuning": {"mass": -1}},
                                       {"bus": 2, "price": 300, "seats": 16, "tuning": {}}]})");
        CityRun run(1, data.dir);
        EXPECT_TRUE(run.f.t.logged("buses.json: bus 1: field \"tuning\": field \"mass\""));
        EXPECT_FALSE(GameStarter::instance->Players[1]);
        EXPECT_TRUE(GameStarter::instance->Players[2]);
        EXPECT_TRUE(GameStarter::instance->temp_level);  // the level is there; the bus is not
        EXPECT_EQ(run.f.engine().find_with_tag("Player"), nullptr);
    }
    {
        TempData data;
        std::filesystem::remove(data.dir / "levels.json");
        CityRun run(1, data.dir);
        EXPECT_TRUE(run.f.t.logged("levels.json"));
        EXPECT_EQ(GameStarter::instance->Levels.size(), 1u);
        EXPECT_FALSE(GameStarter::instance->temp_level);
    }
}

// Text the JSON library cannot hold, or nesting no data file needs, is one error line naming the file and
// the field; the game goes on without that file's part (with no level to play, back in the menu).
TEST(CityDataTest, AFileTheReaderRefusesIsOneErrorAndTheGameGoesOn) {
    struct Case {
        const char* file;
        std::string text;
        const char* error;
        int scene;  // where the game is a second later
    };
    const Case cases[] = {
        {"buses.json", R"({"buses": [{"bus": 1, "tuning": {"mass": -1e999}}]})",
         "buses.json: field \"buses[0].tuning.mass\": expected a number within +-1e308, got -1e999", 2},
        {"levels.json", R"({"levels": [{"level": 1, "time": 1e400}]})",
         "levels.json: field \"levels[0].time\": expected a number within +-1e308, got 1e400", 1},
        {"levels.json", R"({"levels": [{"level": 1, "name": )" + std::string(100000, '[') + "}]}",
         "levels.json: field \"levels[0].name[0][0]", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        TempData data;
        data.write(c.file, c.text);
        CityRun run(1, data.dir);
        int told = 0;
        for (const auto& r : run.f.t.sink->records())
            if (r.level == services::LogLevel::Error && r.text.find(c.error) != std::string::npos) ++told;
        EXPECT_EQ(told, 1);
        EXPECT_EQ(run.f.engine().find_with_tag("Player"), nullptr);
        run.f.t.run_for(1);
        EXPECT_EQ(run.f.engine().active_scene_index(), c.scene);
    }
}

}  // namespace
