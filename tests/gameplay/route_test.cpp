// The route of a level, the countdown and the in-game panels, over small hand-built scenes.

#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace {

using testing_support::panel;
using testing_support::ref;

// Panels, a bus, a starter holding the call panel, and a level whose route points are plain objects.
struct RouteScene : ::testing::Test {
    // The pointers below are bare pointers to objects owned by the loaded scene. A further build()
    // loads a new scene and sets them all again, so nothing taken from them before that call may
    // be used after it.
    testing_support::GameFixture f;
    ingamegui* gui = nullptr;
    LevelHandle* level = nullptr;
    GameStarter* starter = nullptr;
    core::GameObject* bus = nullptr;
    core::Ref<core::GameObject> controls, success, fail, pause, hud, call_panel;

    // The mode and level number go into the store before the scene loads, so components can read
    // them from their first moment. The number of route points decides how many calls of
    // set_all_picksupPoints() reach the end: with n points, the n-th call ends the route.
    void build(int mode, int route_points, bool packages = false) {
        f.store.set_int("mode", mode);
        f.store.set_int("level_no", 1);
        f.t.load([&](core::Scene& s) {
            auto& panels = s.create("Panels");
            panels.set_tag("ingamegui");
            gui = &panels.add_component<ingamegui>();
            controls = panel(panels, "Controls");
            hud = panel(panels, "HUD");
            pause = panel(panels, "Pause", false);
            fail = panel(panels, "Fail", false);
            success = panel(panels, "Success", false);
            // Only the controls are listed here, which lets a test tell whether the end of the
            // route went through this list by looking at that one panel.
            gui->disable_obj = {controls};
            gui->ingame_panel = hud;
            gui->pause_panel = pause;
            gui->fail_panel = fail;
            gui->level_success = success;
            gui->LevelReward = {0, 100};

            auto& starter_obj = s.create("Starter");
            starter_obj.set_active(false);  // holds the call panel without placing anything
            starter = &starter_obj.add_component<GameStarter>();
            call_panel = panel(s.create("Call"), "CallPanel", false);
            starter->callPanel = call_panel;

            bus = &s.create("Bus");
            bus->set_tag("Player");
            bus->add_component<physics::Body>();
            bus->add_component<physics::BoxCollider>();
            // The pause test finds this child by its name, so the text has to stay the same in
            // both places.
            bus->create_child("All Audio Sources");

            auto& root = s.create("Level");
            auto& handle = root.add_component<LevelHandle>();
            handle.is_packages = packages;
            // Three passengers make 0, 1 and 2 the valid draws, the range the first test checks.
            for (int i = 0; i < 3; ++i) handle.passangers.push_back(ref(root.create_child(services::cat("P", i))));
            for (int i = 0; i < route_points; ++i) {
                auto& point = root.create_child(services::cat("Point", i));
                // Each point carries its own controller, because the pickup flag and the waiting
                // spot are read from the point and not from the level.
                point.add_component<passangercontroller>();
                handle.picksanddroppoints.push_back(ref(point));
            }
            handle.PointDirection = {ref(root.create_child("Arrow0")), ref(root.create_child("Arrow1"))};
            level = &handle;
        });
        // The starter sits on an inactive object, so the instance is set by hand here once the
        // scene has loaded. The call panel test depends on it to reach callPanel.
        GameStarter::instance = core::Ref<GameStarter>(starter);
    }
};

TEST_F(RouteScene, LevelStartHidesRoutePointsShowsTheFirstArrowAndDrawsAPassenger) {
    build(1, 3);
    for (auto& p : level->picksanddroppoints) EXPECT_FALSE(p->active_self());
    for (auto& p : level->passangers) EXPECT_FALSE(p->active_self());
    EXPECT_TRUE(level->PointDirection[0]->active_self());
    EXPECT_FALSE(level->PointDirection[1]->active_self());
    // The draw may differ from run to run, so only its range is checked: 0 to 2 for three
    // passengers.
    EXPECT_GE(GameManager1::passangerno, 0);
    EXPECT_LT(GameManager1::passangerno, 3);
    EXPECT_EQ(LevelHandle::instance.get(), level);
}

// With three points, two steps bring up the point at index 2 while the bus can still move, and the
// third step ends the route. Modes 1 and 4 then win and mode 2 does not, although the bus freezes
// in all three. The controls stay visible only in mode 4.
TEST_F(RouteScene, TheRouteEndFreezesTheBusAndWinsThreeAndAHalfSecondsLater) {
    struct Case {
        int mode;
        bool controls_hidden;
        bool wins;
    };
    // Each case loads a fresh scene into the same engine.
    for (const Case c : {Case{1, true, true}, Case{4, false, true}, Case{2, false, false}}) {
        SCOPED_TRACE(c.mode);
        build(c.mode, 3);
        level->set_all_picksupPoints();
        level->set_all_picksupPoints();
        EXPECT_TRUE(level->picksanddroppoints[2]->active_self());
        EXPECT_FALSE(bus->get_component<physics::Body>()->is_kinematic);
        level->set_all_picksupPoints();
        EXPECT_TRUE(bus->get_component<physics::Body>()->is_kinematic);
        EXPECT_EQ(!controls->active_self(), c.controls_hidden);
        // The two waits enclose the delay: at 3.4 s nothing may show yet, and at 3.4 + 0.2 = 3.6 s
        // the 3.5 s have passed.
        f.t.run_for(3.4f);
        EXPECT_FALSE(success->active_self());
        f.t.run_for(0.2f);
        EXPECT_EQ(success->active_self(), c.wins);
    }
}

TEST_F(RouteScene, APausedGameHoldsTheWinBack) {
    // A single route point makes the very first step the end of the route, so the win is already
    // waiting when time stops.
    build(1, 1);
    level->set_all_picksupPoints();
    f.engine().time().set_time_scale(0);
    // Ten seconds at scale 0 are far more than the 3.5 s delay, so a wait that ignored the time
    // scale would show the panel here. After the scale returns to 1, the delay still has to run in
    // full.
    f.t.run_for(10.0f);
    EXPECT_FALSE(success->active_self());
    f.engine().time().set_time_scale(1);
    f.t.run_for(3.6f);
    EXPECT_TRUE(success->active_self());
}

TEST_F(RouteScene, PassengersJumpToTheWaitingSpotOfTheNextPickup) {
    build(1, 3);
    auto& spot = level->picksanddroppoints[1]->create_child("Spot");
    spot.transform().set_position({5, 0, 7});
    spot.transform().set_euler_angles({0, 90, 0});
    // The first step moves the route on to index 1, so this point has to be set up as a pickup
    // before the step is taken. All passengers move to its spot, not just the one drawn.
    auto* next = level->picksanddroppoints[1]->get_component<passangercontroller>();
    next->pickup = true;
    next->dropposition = ref(spot);
    level->set_all_picksupPoints();
    for (auto& p : level->passangers) {
        EXPECT_EQ(p->transform().position(), (core::Vector3{5, 0, 7}));
        // The angle is compared with a tolerance, since a rotation need not read back as exactly
        // the degrees that were set.
        EXPECT_NEAR(p->transform().euler_angles().y, 90.0f, 1e-3f);
    }
}

TEST_F(RouteScene, APackageLevelDrawsANewPassengerAtEveryStepButTheLast) {
    build(1, 4, /*packages=*/true);
    int draws = 0;
    for (int step = 0; step < 4; ++step) {
        // The value -1 lies outside every valid draw, so any other value after the step proves
        // that a new passenger was drawn. Four points give draws at steps 0, 1 and 2, while step 3
        // ends the route without one.
        GameManager1::passangerno = -1;
        level->set_all_picksupPoints();
        if (GameManager1::passangerno != -1) ++draws;
    }
    EXPECT_EQ(draws, 3);
}

TEST_F(RouteScene, TheCallPanelFollowsThePlaceOnTheRoute) {
    build(1, 5);
    // The same point answers in every case, so the result depends on the level's counter and not
    // on the point that is asked.
    auto* point = level->picksanddroppoints[0]->get_component<passangercontroller>();
    struct Case {
        int counter;
        bool before;
        bool after;
    };
    // With five points, counters 0 and 3 show the panel and 5 hides it. Counter 4 leaves it as it
    // was, which takes two rows to prove: a hidden panel stays hidden and a shown one stays shown.
    const Case cases[] = {{0, false, true}, {3, false, true}, {4, false, false}, {4, true, true}, {5, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        call_panel->set_active(c.before);
        level->counter = c.counter;
        point->ShowCallPanel();
        EXPECT_EQ(call_panel->active_self(), c.after);
    }
}

TEST_F(RouteScene, WinningTwiceShowsThePanelOnceAndReportsTwice) {
    build(1, 3);
    gui->Win_game();
    // The panel is switched off by hand so that a second showing would be noticed. The second call
    // still sends its event, hence the count of 2.
    success->set_active(false);
    gui->Win_game();
    EXPECT_FALSE(success->active_self());
    EXPECT_EQ(f.events_with("M1_LevelWin"), 2);
    EXPECT_FALSE(bus->active_self());
}

TEST_F(RouteScene, FailingStopsTimeHidesTheBusAndShowsTheFailPanelEachTime) {
    build(4, 3);
    // The stored level number is 1, so a 6 in the event shows that mode 4 reports Parking_level
    // instead.
    f.store.set_int("Parking_level", 6);
    gui->fail_game();
    EXPECT_TRUE(fail->active_self());
    EXPECT_FALSE(bus->active_self());
    EXPECT_FLOAT_EQ(f.engine().time().time_scale(), 0.0f);
    EXPECT_TRUE(f.analytics.has_event("M1_LevelFailed", 6));
    // Unlike the win panel, the fail panel comes back on a second call, even though oncefailed is
    // set.
    fail->set_active(false);
    gui->fail_game();
    EXPECT_TRUE(fail->active_self());
    EXPECT_TRUE(gui->oncefailed);
}

TEST_F(RouteScene, PauseSilencesTheBusAndResumeBringsItBack) {
    build(1, 3);
    gui->paused_btn_pressed();
    EXPECT_FLOAT_EQ(f.engine().time().time_scale(), 0.0f);
    // The child is looked up through the bus, which stays active during a pause. Only its sounds
    // are switched off, and resuming has to switch the same child on again.
    EXPECT_FALSE(bus->find_child("All Audio Sources")->active_self());
    EXPECT_TRUE(pause->active_self());
    EXPECT_FALSE(hud->active_self());
    EXPECT_FALSE(GameManager1::is_sound_playing);
    gui->resume_btn_pressed();
    EXPECT_FLOAT_EQ(f.engine().time().time_scale(), 1.0f);
    EXPECT_TRUE(bus->find_child("All Audio Sources")->active_self());
    EXPECT_FALSE(pause->active_self());
    EXPECT_TRUE(GameManager1::is_sound_playing);
}

}  // namespace
