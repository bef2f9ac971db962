// The countdown, the next and restart buttons, the control choice and the level starter.

#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace {

using testing_support::panel;
using testing_support::ref;

// Checks the panels, the countdown and the level starter on scenes built in code. One fixture puts
// the same panel scene under four indexes, so a scene switch shows as a new active index, while
// the other effects of a button are read from the store, the panels and the recorded events. The
// other fixture makes one level template and one bus template and loads a scene whose starter
// places them by the mode and level in the store. Both write the stored mode before loading,
// because the scene's components act on it once they are up.
struct PanelScene : ::testing::Test {
    testing_support::GameFixture f;
    // The scene builder fills these pointers and lists again each time it runs, so after a scene
    // switch they point into the new scene.
    ingamegui* gui = nullptr;
    Loading* loading = nullptr;
    GameStarter* starter = nullptr;
    core::Ref<core::GameObject> fail, success, loading_panel;
    std::vector<core::Ref<core::GameObject>> layouts, marks;

    // Scenes 0..3 of the build list are this panel scene; a load shows up as a change of index.
    void build(int mode, int level) {
        f.store.set_int("mode", mode);
        // The level is captured by value because the builder runs again after build has returned,
        // when the parameter no longer exists.
        auto scene = [this, level](core::Scene& s) {  // runs again on every reload
            auto& panels = s.create("Panels");
            panels.set_tag("ingamegui");
            gui = &panels.add_component<ingamegui>();
            fail = panel(panels, "Fail", false);
            success = panel(panels, "Success", false);
            loading_panel = panel(panels, "Loading", false);
            loading = &loading_panel->add_component<Loading>();
            layouts = {panel(panels, "Touch"), panel(panels, "Wheel"), panel(panels, "Tilt")};
            gui->fail_panel = fail;
            gui->level_success = success;
            gui->loading_panel = loading_panel;
            gui->control_active = layouts;
            marks = {panel(panels, "Touch Chosen"), panel(panels, "Wheel Chosen"), panel(panels, "Tilt Chosen")};
            gui->control_marks = marks;
            // Indexed by level number, with slot 0 as filler: level 5 pays 150, level 2 pays 20
            // and level 4 pays 40, which turns the 100 coins of the reward test into 250, 120 and
            // 140.
            gui->LevelReward = {0, 10, 20, 30, 40, 150, 60, 70, 80};
            auto& starter_obj = s.create("Starter");
            starter_obj.set_active(false);
            starter = &starter_obj.add_component<GameStarter>();
            starter->level_no = level;
        };
        f.t.load({{"A", scene}, {"Menu", scene}, {"City", scene}, {"Academy", scene}});
        // Set by hand after the load, since the builder creates the starter and leaves it
        // inactive.
        GameStarter::instance = core::Ref<GameStarter>(starter);
    }
};

TEST_F(PanelScene, NextButtonsPayTheRewardOnceAndMoveTheStoredLevels) {
    struct Case {
        const char* name;
        int mode, level, unlock;
        const char* button;  // the handler a next button is bound to
        int scene;
        std::vector<std::pair<const char*, int>> stored;
    };
    // Finishing the newest unlocked level moves the unlock from 5 to 6. Replaying level 2 with 9
    // unlocked still moves level_no on to 3 but must not pull the unlock back. The parking mode
    // keeps its next level under a key of its own and goes to scene 3.
    const std::vector<Case> cases = {
        {"level 5 at unlock 5", 1, 5, 5, "next_park_level", 2,
         {{"coins", 250}, {"unlock_level", 6}, {"level_no", 6}}},
        {"level 2 at unlock 9", 1, 2, 9, "next_park_level", 2,
         {{"coins", 120}, {"unlock_level", 9}, {"level_no", 3}}},
        {"parking level 4", 4, 4, 1, "next_btn_pressed", 3, {{"coins", 140}, {"Parking_level", 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.store.set_int("coins", 100);
        f.store.set_int("unlock_level", c.unlock);
        build(c.mode, c.level);
        // Looked up by name in the registry, as a button's binding names it, so a handler that is
        // no longer registered under that name breaks this test too.
        f.engine().registry().find("ingamegui")->find_method(c.button)->call(*gui, {});
        for (const auto& [key, value] : c.stored) EXPECT_EQ(f.store.get_int(key), value) << key;
        EXPECT_TRUE(loading_panel->active_self());
        EXPECT_TRUE(loading->is_gamePlay);
        f.t.frames(2);  // the loading screen starts, then the scene switches
        EXPECT_EQ(f.engine().active_scene_index(), c.scene);
    }
}

// The reward, the next level and the unlock go to the store together: refused, none of them is kept.
TEST_F(PanelScene, ANextButtonWhoseWritesTheStoreRefusesKeepsTheProgressAsItWas) {
    // Single writes are accepted and only a batch is refused. The starting values below can
    // therefore be set, and a reward written on its own would get through and show up as 250
    // coins.
    struct Refusing final : store::Store {
        bool persistent() const override { return true; }
        bool commit(std::string_view, const store::Value&) override { return true; }
        bool commit_all(const std::vector<store::Entry>&) override { return false; }
    } refusing;
    // The mode is needed here as well, because build writes it to the fixture's store and not to
    // this one.
    refusing.set_int("mode", 1);
    refusing.set_int("coins", 100);
    refusing.set_int("unlock_level", 5);
    refusing.set_int("level_no", 5);
    f.engine().provide<store::Store>(refusing);
    build(1, 5);
    gui->next_park_level();
    EXPECT_EQ(refusing.get_int("coins"), 100);
    EXPECT_EQ(refusing.get_int("unlock_level"), 5);
    EXPECT_EQ(refusing.get_int("level_no"), 5);
    // The refusing store is a local that dies at the end of this test, before the fixture's engine
    // does, so the engine is given the fixture's store again first.
    f.engine().provide<store::Store>(f.store);
}

TEST_F(PanelScene, RestartLoadsItsSceneAtOnceWithoutTheBar) {
    build(1, 1);
    gui->fail_game();
    gui->sceneNo = 2;
    gui->restart_btn_pressed();
    f.t.frames(2);
    EXPECT_EQ(f.engine().active_scene_index(), 2);
    EXPECT_EQ(f.store.get_int("coins"), 0);  // restart pays nothing
}

// The layout shows in the HUD, its mark beside the pause panel's buttons.
TEST_F(PanelScene, TheStoredControlChoiceShowsItsLayoutAndSelectsTheScheme) {
    struct Case {
        int stored;
        int shown;
        vehicle::ControlScheme scheme;
    };
    for (const Case c : {Case{0, 0, vehicle::ControlScheme::TouchButtons}, Case{1, 1, vehicle::ControlScheme::SteeringWheel},
                         Case{2, 2, vehicle::ControlScheme::Tilt}}) {
        SCOPED_TRACE(c.stored);
        f.store.set_int("controls", c.stored);
        build(1, 1);
        f.t.frames(1);  // the panels' start applies the stored choice
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(layouts[std::size_t(i)]->active_self(), i == c.shown);
            EXPECT_EQ(marks[std::size_t(i)]->active_self(), i == c.shown);
        }
        EXPECT_EQ(f.controls.scheme(), c.scheme);
        EXPECT_TRUE(f.t.logged("control no: " + std::to_string(c.stored)));
    }
    gui->control_btn_pressed(7);  // not a layout: nothing changes
    // The loop ended with choice 2 stored, so that is the choice an index outside the three
    // layouts must leave in place.
    EXPECT_EQ(f.store.get_int("controls"), 2);
    EXPECT_TRUE(layouts[2]->active_self());
    EXPECT_TRUE(marks[2]->active_self());
    gui->control_btn_pressed(0);
    EXPECT_TRUE(marks[0]->active_self());
    EXPECT_FALSE(marks[2]->active_self());
}

TEST_F(PanelScene, TheCountdownShowsWholeSecondsAndFailsOnce) {
    build(1, 1);
    auto& clock = f.engine().create_object("Clock");
    clock.add_component<ui::Text>();
    auto& timer = clock.add_component<Timer>();
    timer.StartTime = 60;
    f.t.frames(2);  // start, then the first counted frame
    // One counted frame leaves a little less than 60, and the fraction is cut off, not rounded, so
    // the label reads 59.
    EXPECT_EQ(timer.timerText->text, "59");
    f.engine().time().set_time_scale(0);
    f.t.run_for(5.0f);
    // Five seconds of running at time scale 0 take nothing off, so the countdown follows scaled
    // time.
    EXPECT_EQ(timer.timerText->text, "59");
    f.engine().time().set_time_scale(1);
    f.t.run_for(60.0f);
    EXPECT_TRUE(fail->active_self());
    EXPECT_EQ(timer.timerText->text, "0");
    EXPECT_EQ(f.events_with("M1_LevelFailed"), 1);
    f.engine().time().set_time_scale(1);  // even counting on below zero, the level fails only once
    f.t.run_for(2.0f);
    EXPECT_EQ(f.events_with("M1_LevelFailed"), 1);
}

TEST_F(PanelScene, AnExpiredCountdownInAnotherModeFailsNothing) {
    // Only the mode differs in kind from the test above: the 0.1 s run out well within the second
    // that follows, yet neither the panel nor the event may appear.
    build(2, 1);
    auto& clock = f.engine().create_object("Clock");
    clock.add_component<Timer>().StartTime = 0.1f;
    f.t.run_for(1.0f);
    EXPECT_FALSE(fail->active_self());
    EXPECT_EQ(f.events_with("M1_LevelFailed"), 0);
}

// A starter with its countdown, panels and one level and bus template.
struct StarterScene : ::testing::Test {
    testing_support::GameFixture f;
    core::GameObject* level_template = nullptr;
    core::GameObject* bus_template = nullptr;

    void SetUp() override {
        auto& lt = f.engine().templates().create("Level1");
        lt.transform().set_position({100, 0, 0});
        auto& handle = lt.add_component<LevelHandle>();
        handle.no_of_passengers = 3;
        handle.no_of_Bags = 1;
        auto& start = lt.create_child("Start");
        // The start is a child of the level template, so its place is relative to the level: a
        // level at x 100 and a start at z 10 put the bus at (100, 0, 10), turned 90 degrees about
        // y.
        start.transform().set_local_position({0, 0, 10});
        start.transform().set_euler_angles({0, 90, 0});
        handle.start_position = ref(start);
        level_template = &lt;
        auto& bt = f.engine().templates().create("Bus1");
        bt.set_tag("Player");
        bus_template = &bt;
    }

    GameStarter* load(int mode, int level, std::string scene_name = "CityDrive") {
        f.store.set_int("mode", mode);
        f.store.set_int("level_no", level);
        GameStarter* starter = nullptr;
        auto build = [&, this](core::Scene& s) {
            auto& clock = s.create("GameTime");
            clock.add_component<ui::Text>();
            clock.add_component<Timer>();
            auto& o = s.create("Starter");
            starter = &o.add_component<GameStarter>();
            starter->GameTime = ref(clock);
            // Levels count from 1, so slot 0 is left empty in the levels and players and is 0 in
            // the times. Level 1 is the one that can be played, with 90 s on the clock.
            starter->Levels = {nullptr, ref(*level_template)};
            starter->Players = {nullptr, ref(*bus_template)};
            starter->LevelTime = {0, 90};
            starter->traffic = ref(s.create("Traffic"));
            starter->callPanel = ref(s.create("Call"));
            auto& intro = s.create("Intro");
            starter->start_panel = ref(intro);
            starter->GivenTime = core::Ref<ui::Text>(&intro.create_child("Given").add_component<ui::Text>());
            starter->No_of_Passenger_in_Level =
                core::Ref<ui::Text>(&intro.create_child("Count").add_component<ui::Text>());
        };
        // The two empty scenes in front give the menu index 1 and the played scene index 2. The
        // test of unplayable levels relies on that to tell that the starter went back to the menu.
        f.t.load({{"Preloading", {}}, {"MainMenu", {}}, {scene_name, build}}, 2);
        return starter;
    }
};

TEST_F(StarterScene, PlacesTheLevelAndTheBusAndSetsTheClock) {
    GameStarter* starter = load(1, 1);
    ASSERT_TRUE(starter->temp_level);
    EXPECT_EQ(starter->temp_level->transform().position(), (core::Vector3{100, 0, 0}));
    core::GameObject* bus = f.engine().find_with_tag("Player");
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->transform().position(), (core::Vector3{100, 0, 10}));
    EXPECT_NEAR(bus->transform().euler_angles().y, 90.0f, 1e-3f);
    EXPECT_EQ(starter->GivenTime->text, "90");
    EXPECT_EQ(starter->No_of_Passenger_in_Level->text, "3");
    // The countdown sits on the hidden display, so it waits for the start action.
    f.t.frames(3);
    EXPECT_FLOAT_EQ(Timer::instance->StartTime, 90.0f);
    EXPECT_TRUE(starter->traffic->active_self());
    EXPECT_FALSE(starter->GameTime->active_self());
}

// A level that cannot be played goes back to the menu at the next frame, with one line saying why.
TEST_F(StarterScene, ALevelThatCannotBePlayedGoesBackToTheMenu) {
    struct Case {
        int mode, level;
        const char* logged;
    };
    // Levels has slots 0 and 1, so level 2 is the first without a slot, and 26 is the first above
    // the fixed end of 25. Each text is only the start or middle of the logged line, hence the
    // search by find.
    for (const Case c : {Case{1, 0, "level 0 of mode 1 cannot be played (no level chosen, 2 slots)"},
                         Case{2, 0, "level 0 of mode 2 cannot be played (no level chosen"},
                         Case{1, 2, "level 2 of mode 1 cannot be played (no such level in Levels"},
                         Case{1, 26, "level 26 of mode 1 cannot be played (levels end at 25"}}) {
        SCOPED_TRACE(c.logged);
        // Emptied on each pass, because the check below wants exactly one record from this load
        // and the frame after it.
        f.t.sink->clear();
        GameStarter* starter = load(c.mode, c.level);
        // Looked at before the next frame, since the starter belongs to the scene that frame
        // leaves.
        EXPECT_FALSE(starter->temp_level);
        EXPECT_EQ(f.engine().find_with_tag("Player"), nullptr);
        f.t.frames(1);
        EXPECT_EQ(f.engine().active_scene_index(), 1);
        ASSERT_EQ(f.t.sink->records().size(), 1u);
        EXPECT_NE(f.t.sink->records()[0].text.find(c.logged), std::string::npos) << f.t.sink->records()[0].text;
    }
}

TEST_F(StarterScene, AnAcademySceneHidesTrafficAndTheCallPanelFromTheStart) {
    // Mode and level are the same as in the placing test, where the traffic stays visible, so the
    // scene name alone makes the difference.
    GameStarter* starter = load(1, 1, "HardDrivingAcademy");
    EXPECT_FALSE(starter->traffic->active_self());
    EXPECT_FALSE(starter->callPanel->active_self());
}

TEST_F(StarterScene, TheStartActionShowsTheLabelOnLevelOneAndStartsPlay) {
    GameStarter* starter = load(1, 1);
    starter->showLevelno = ref(f.engine().create_object("Label"));
    starter->ingame_panel = ref(f.engine().create_object("HUD"));
    // Stopped first, so that a scale of 1 afterwards can only come from the start action.
    f.engine().time().set_time_scale(0);
    starter->callPanelShow();
    EXPECT_FLOAT_EQ(f.engine().time().time_scale(), 1.0f);
    EXPECT_TRUE(starter->showLevelno->active_self());
    EXPECT_TRUE(starter->GameTime->active_self());
    EXPECT_FALSE(starter->callPanel->active_self());
    EXPECT_FALSE(starter->start_panel->active_self());
    EXPECT_TRUE(GameManager1::is_start_game);
    EXPECT_TRUE(GameManager1::is_sound_playing);
}

TEST_F(StarterScene, TheFadeReplaysFromItsFirstFrame) {
    GameStarter* starter = load(1, 1);
    auto& fade = f.engine().create_object("Fade");
    auto& image = fade.add_component<ui::Image>();
    auto& anim = fade.add_component<ui::Animator>();
    anim.add_state("fadeScreen", 1.0f);
    anim.set_initial_state("fadeScreen");
    starter->fadeScreen = core::Ref<ui::Image>(image);
    starter->fade();
    f.t.run_for(0.5f);
    // Half a second into a state of 1 s is about 0.5. The time has to be clearly above zero here,
    // or the last check would pass even if the second fade did not rewind.
    EXPECT_GT(anim.normalized_time(), 0.3f);
    starter->completefade();
    EXPECT_FALSE(image.enabled());
    EXPECT_FALSE(anim.enabled());
    // Has to undo completefade as well as rewind: the image and the animator were both switched
    // off.
    starter->fade();
    EXPECT_TRUE(image.enabled());
    EXPECT_FLOAT_EQ(anim.normalized_time(), 0.0f);
}

}  // namespace
