// The snow levels' panels: the next button's keys, what home and restart leave alone, the snow
// analytics, and a snow level reporting its end to them as a city level does to its own.

#include <gtest/gtest.h>

#include "ads/ad_fixture.h"
#include "ads/hooks/ads_starter.h"
#include "modes/snowingamegui.h"
#include "support/game_fixture.h"

namespace {

using testing_support::panel;
using testing_support::ref;

constexpr int kMenu = 1, kSnowCity = 4;

// Every scene of the build list is this one; a load shows up as a change of index. Its loading panel
// is set up for the menu, as the snow scene's is.
struct SnowPanels : ::testing::Test {
    testing_support::GameFixture f;
    snowingamegui* gui = nullptr;
    Loading* loading = nullptr;
    LevelHandle* level = nullptr;
    core::Ref<core::GameObject> controls, hud, fail, success, loading_panel, bus;
    int builds = 0;  // scene loads so far

    void build(int mode, int level_no, int route_points = 1) {
        f.store.set_int("mode", mode);
        f.store.set_int("snow_level", level_no);
        auto scene = [this, level_no, route_points](core::Scene& s) {
            ++builds;
            auto& panels = s.create("Panels");
            gui = &panels.add_component<snowingamegui>();
            controls = panel(panels, "Controls");
            hud = panel(panels, "HUD");
            fail = panel(panels, "Fail", false);
            success = panel(panels, "Success", false);
            loading_panel = panel(panels, "Loading", false);
            loading = &loading_panel->add_component<Loading>();
            loading->scen_index = kMenu;
            loading->waitTime = 1;
            gui->disable_obj = {controls};
            gui->ingame_panel = hud;
            gui->fail_panel = fail;
            gui->level_success = success;
            gui->loading_panel = loading_panel;
            gui->sceneNo = kSnowCity;
            // Snow levels 1 to 15, level n paying 10 n.
            gui->LevelReward.assign(16, 0);
            for (int n = 1; n <= 15; ++n) gui->LevelReward[std::size_t(n)] = 10 * n;

            auto& starter_obj = s.create("Starter");
            starter_obj.set_active(false);  // holds the level number without placing anything
            auto& starter = starter_obj.add_component<GameStarter>();
            starter.level_no = level_no;
            GameStarter::instance = core::Ref<GameStarter>(starter);

            auto& b = s.create("Bus");
            b.set_tag("Player");
            b.add_component<physics::Body>();
            b.add_component<physics::BoxCollider>();
            bus = ref(b);

            auto& root = s.create("Level");
            level = &root.add_component<LevelHandle>();
            for (int i = 0; i < 2; ++i) level->passangers.push_back(ref(root.create_child(services::cat("P", i))));
            for (int i = 0; i < route_points; ++i) {
                auto& point = root.create_child(services::cat("Point", i));
                point.add_component<passangercontroller>();
                level->picksanddroppoints.push_back(ref(point));
            }
            level->PointDirection = {ref(root.create_child("Arrow"))};
        };
        f.t.load({{"Preloading", scene}, {"MainMenu", scene}, {"CityDrive", scene}, {"Academy", scene},
                  {"SnowCity", scene}},
                 kSnowCity);
    }

    void press(const char* handler) {
        f.engine().registry().find("snowingamegui")->find_method(handler)->call(*gui, {});
    }
};

TEST_F(SnowPanels, NextPaysTheLevelsRewardOpensTheLevelAfterItAndLoadsTheSnowCity) {
    struct Case {
        const char* name;
        int won, unlocked;
        int unlock_after;
    };
    const Case cases[] = {
        {"level 3 with level 7 open: replaying opens nothing more", 3, 7, 7},
        {"level 3 with level 3 open", 3, 3, 4},
        {"the last level opens no level past it", 15, 15, 15},
        {"an unlock past the last level is never lowered", 9, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.store.set_int("coins", 100);
        f.store.set_int("snowunlock_level", c.unlocked);
        build(3, c.won);
        gui->Win_game();
        EXPECT_EQ(f.store.get_int("coins"), 100);  // a win alone pays nothing
        press("next_btn_pressed");
        EXPECT_EQ(f.store.get_int("coins"), 100 + 10 * c.won);
        EXPECT_EQ(f.store.get_int("snowunlock_level"), c.unlock_after);
        EXPECT_EQ(f.store.get_int("snow_level"), c.won + 1);
        EXPECT_FALSE(success->active_self());
        EXPECT_TRUE(loading_panel->active_self());
        EXPECT_TRUE(loading->is_gamePlay);
        EXPECT_EQ(loading->scen_index, kSnowCity);
    }
    // It loads the snow city again at once.
    const int loads = builds;
    f.t.frames(2);
    EXPECT_EQ(f.engine().active_scene_index(), kSnowCity);
    EXPECT_EQ(builds, loads + 1);
}

TEST_F(SnowPanels, HomeAndRestartAfterAWinPayNothingAndUnlockNothing) {
    for (const char* handler : {"home_btn_pressed", "restart_btn_pressed"}) {
        SCOPED_TRACE(handler);
        f.store.set_int("coins", 100);
        f.store.set_int("snowunlock_level", 3);
        build(3, 3);
        gui->Win_game();
        const int loads = builds;
        press(handler);
        EXPECT_TRUE(loading_panel->active_self());
        f.t.run_for(1.5f);
        // Home leaves through the loading screen as the scene data set it, to the menu; restart reloads.
        EXPECT_EQ(f.engine().active_scene_index(), std::string_view(handler) == "home_btn_pressed" ? kMenu : kSnowCity);
        EXPECT_EQ(builds, loads + 1);
        EXPECT_EQ(f.store.get_int("coins"), 100);
        EXPECT_EQ(f.store.get_int("snowunlock_level"), 3);
        EXPECT_EQ(f.store.get_int("snow_level"), 3);
    }
}

TEST_F(SnowPanels, SendTheSnowEventsInModeThreeOnly) {
    build(3, 6);
    f.t.frames(1);  // the panels start
    EXPECT_EQ(f.events_with("M3_LevelStart"), 1);
    gui->Win_game();
    gui->Win_game();  // the route's end and a finish point may both report
    EXPECT_EQ(f.events_with("M3_LevelWin"), 2);
    EXPECT_TRUE(success->active_self());
    EXPECT_TRUE(f.analytics.has_event("M3_LevelWin", 6));

    build(1, 6);
    f.t.frames(1);
    gui->Win_game();
    gui->fail_game();
    EXPECT_EQ(f.events_with("M3_LevelStart"), 1);
    EXPECT_EQ(f.events_with("M3_LevelWin"), 2);
    EXPECT_EQ(f.events_with("M3_LevelFailed"), 0);
    EXPECT_EQ(f.events_with("M1_LevelWin"), 0);
}

// The route's end, a finish point and the countdown reach the snow panels in mode 3: the driving
// controls go, and the result follows as in the city.
TEST_F(SnowPanels, ASnowLevelReportsItsEndToTheSnowPanels) {
    build(3, 1);
    level->set_all_picksupPoints();
    EXPECT_FALSE(controls->active_self());
    EXPECT_TRUE(bus->get_component<physics::Body>()->is_kinematic);
    f.t.run_for(3.4f);
    EXPECT_FALSE(success->active_self());
    f.t.run_for(0.2f);
    EXPECT_TRUE(success->active_self());
    EXPECT_EQ(f.events_with("M3_LevelWin"), 1);

    build(3, 1, 2);
    auto* finish = level->picksanddroppoints[1]->get_component<passangercontroller>();
    finish->finish = true;
    level->set_all_picksupPoints();
    core::Collision arrival;
    arrival.other = bus;
    finish->on_trigger_enter(arrival);
    f.t.run_for(0.6f);
    EXPECT_TRUE(success->active_self());

    build(3, 1);
    auto& clock = f.t.scene().create("Clock");
    clock.add_component<ui::Text>();
    clock.add_component<Timer>().StartTime = 1;
    f.t.run_for(3.0f);
    EXPECT_TRUE(fail->active_self());
    EXPECT_FLOAT_EQ(f.engine().time().time_scale(), 0.0f);
    EXPECT_FALSE(bus->active_self());
    EXPECT_EQ(f.events_with("M3_LevelFailed"), 1);
}

// With the ad kit started as the start-up scene starts it: the first failure of a snow scene shows an
// interstitial, the second shows the fail panel again without one, although an ad is ready.
TEST(SnowPanelAds, TwoFailuresAskForOneInterstitial) {
    using namespace testing_support;
    AdFixture ads;
    snowingamegui* gui = nullptr;
    AdSequence::instance = std::make_shared<AdSequence>(two_screen_config());
    ads.f.store.set_int("mode", 3);
    ads.f.t.load({{"Start", [](core::Scene& s) {
                       s.create("KorrinAdsMediation").add_component<KorrinAdsMediation>();
                       s.create("ads_starter").add_component<ads_starter>();
                   }},
                  {"SnowCity", [&gui](core::Scene& s) {
                       auto& panels = s.create("Panels");
                       gui = &panels.add_component<snowingamegui>();
                       gui->fail_panel = panel(panels, "Fail", false);
                   }}});
    ads.settle();
    ads.f.engine().load_scene(1);
    ads.frames(1);
    ads.settle();
    ASSERT_NE(gui, nullptr);

    gui->fail_game();
    ASSERT_NE(ads.shown(), nullptr);
    EXPECT_EQ(ads.shown()->kind, sdk::AdKind::Interstitial);
    ads.f.t.run_for(1.1f);
    ASSERT_EQ(ads.surface().close(), "");
    ads.settle();
    ASSERT_TRUE(Korrin::NetworkInitialization::GetAdNetwork<Korrin::Base::InterstitialBase>(IT::Admob)->isAdLoaded());
    gui->fail_panel->set_active(false);
    gui->fail_game();
    EXPECT_EQ(ads.shown(), nullptr);
    EXPECT_TRUE(gui->fail_panel->active_self());
    EXPECT_EQ(ads.f.events_with("M3_LevelFailed"), 2);
}

}  // namespace
