// The parking bay, the fail volumes, the stop zones, the pick-point camera zones and the guide arrow, over
// small hand-built scenes with a bus that moves under physics.

#include <gtest/gtest.h>

#include "modes/BusPark.h"
#include "modes/Parking.h"
#include "modes/ParkingLevelEnd.h"
#include "modes/Parklevels.h"
#include "modes/parking_sign.h"
#include "support/game_fixture.h"

namespace {

using testing_support::panel;
using testing_support::ref;

// Panels, a starter with its level label and driving controls, a countdown, a bus driving along +X at
// `speed` m/s from x = -20, and whatever the case adds at x = 0.
struct ParkingScene : ::testing::Test {
    testing_support::GameFixture f;
    ingamegui* gui = nullptr;
    GameStarter* starter = nullptr;
    Timer* timer = nullptr;
    core::GameObject* bus = nullptr;
    core::Ref<core::GameObject> controls, hud, fail, success, level_label, driving_canvas;

    void build(const std::function<void(core::Scene&)>& add, float speed = 10) {
        f.store.set_int("mode", 4);
        f.store.set_int("Parking_level", 3);
        f.t.load([&](core::Scene& s) {
            auto& panels = s.create("Panels");
            panels.set_tag("ingamegui");
            gui = &panels.add_component<ingamegui>();
            controls = panel(panels, "Controls");
            hud = panel(panels, "HUD");
            fail = panel(panels, "Fail", false);
            success = panel(panels, "Success", false);
            gui->disable_obj = {controls};
            gui->ingame_panel = hud;
            gui->fail_panel = fail;
            gui->level_success = success;
            gui->LevelReward = {0, 10, 20, 30};

            auto& clock = s.create("Countdown");
            timer = &clock.add_component<Timer>();
            timer->StartTime = 100;

            auto& starter_obj = s.create("Starter");
            starter_obj.set_active(false);  // holds the scene objects without placing anything
            starter = &starter_obj.add_component<GameStarter>();
            starter->level_no = 3;
            level_label = panel(s.create("Label"), "Level Label");
            driving_canvas = panel(s.create("Canvas"), "Driving Canvas");
            starter->GameTime = core::Ref<core::GameObject>(clock);
            starter->showLevelno = level_label;
            starter->driving_canvas = driving_canvas;

            bus = &s.create("Bus");
            bus->set_tag("Player");
            bus->transform().set_position({-20, 1, 0});
            auto& body = bus->add_component<physics::Body>();
            body.use_gravity = false;
            body.mass = 9000;
            bus->add_component<physics::BoxCollider>().size = {11, 2.5f, 2.5f};
            auto& sensor = bus->create_child("Door Sensor");
            sensor.set_tag("cube");
            sensor.transform().set_local_position({5.5f, 0, 0});
            auto& eye = sensor.add_component<physics::BoxCollider>();
            eye.is_trigger = true;
            eye.size = {0.5f, 1, 1};
            add(s);
        });
        GameStarter::instance = core::Ref<GameStarter>(starter);
        bus->get_component<physics::Body>()->set_velocity({speed, 0, 0});
    }

    // A trigger box at x = 0 (its near face at x = -2), with the component T on it.
    template <class T>
    T& zone(core::Scene& s, const char* name, core::Vector3 size = {4, 4, 4}) {
        auto& o = s.create(name);
        auto& box = o.add_component<physics::BoxCollider>();
        box.is_trigger = true;
        box.size = size;
        return o.add_component<T>();
    }

    // Physics frames until the bus is frozen; false if it never is.
    bool run_until_frozen(float limit = 5) {
        auto& body = *bus->get_component<physics::Body>();
        for (float t = 0; t < limit; t += 1.0f / 60) {
            if (body.is_kinematic) return true;
            f.t.frames(1);
        }
        return body.is_kinematic;
    }
};

TEST_F(ParkingScene, BrushingTheBayAtSpeedParksTheBusWhereItTouchedAndWinsThreeSecondsLaterEvenPaused) {
    Parklevels* bay = nullptr;
    core::Ref<core::GameObject> cam, arrow;
    build(
        [&](core::Scene& s) {
            bay = &zone<Parklevels>(s, "Bay");
            cam = panel(bay->game_object(), "Parking Camera", false);
            arrow = panel(s.create("Arrow Holder"), "Arrow");
            bay->cam = cam;
            bay->arrow = arrow;
        },
        /*speed=*/22);  // 80 km/h
    EXPECT_EQ(Parklevels::instance.get(), bay);
    ASSERT_TRUE(run_until_frozen());
    // Stopped dead on the bay's edge: the front (x + 5.5) within a step's travel past the near face at
    // x = -2, well short of the bay's middle.
    EXPECT_LT(bus->transform().position().x + 5.5f, -2 + 1.0f);
    EXPECT_FALSE(arrow->active_self());
    EXPECT_TRUE(cam->active_self());
    EXPECT_FALSE(driving_canvas->active_self());
    const core::Vector3 parked = bus->transform().position();

    f.engine().time().set_time_scale(0);  // paused: the wait runs on in real time
    f.t.run_for(2.9f);
    EXPECT_FALSE(success->active_self());
    f.t.run_for(0.15f);
    EXPECT_TRUE(success->active_self());
    EXPECT_FALSE(level_label->active_self());
    EXPECT_TRUE(driving_canvas->active_self());
    EXPECT_EQ(f.events_with("M1_LevelWin"), 1);
    EXPECT_EQ(f.store.get_int("coins"), 0);  // the next button pays, not the win
    EXPECT_EQ(core::Vector3::distance(bus->transform().position(), parked), 0.0f);
}

TEST_F(ParkingScene, SeveralEntriesIntoTheBayShowTheSuccessOnceAndTheClockRunningOutFailsNothing) {
    Parklevels* bay = nullptr;
    build([&](core::Scene& s) { bay = &zone<Parklevels>(s, "Bay"); });
    ASSERT_TRUE(run_until_frozen());
    bay->WaitWinGame();  // as a second collider of the bus would
    timer->StartTime = 1;  // it would run out during the wait, and again under the success panel
    f.t.run_for(3.1f);
    EXPECT_TRUE(success->active_self());
    EXPECT_EQ(f.events_with("M1_LevelWin"), 2);  // each wait reports; the panel opened once
    EXPECT_FALSE(gui->once);
    f.t.run_for(5);
    EXPECT_FALSE(fail->active_self());
    EXPECT_EQ(f.events_with("M1_LevelFailed"), 0);
}

TEST_F(ParkingScene, TouchingAFailVolumeFreezesTheBusAndFailsAtOnce) {
    build([&](core::Scene& s) { zone<ParkingLevelEnd>(s, "Cone Line"); });
    ASSERT_TRUE(run_until_frozen());
    EXPECT_TRUE(fail->active_self());
    EXPECT_EQ(f.engine().time().time_scale(), 0);
    EXPECT_FALSE(bus->active_self());  // the fail panel takes the bus away
    EXPECT_EQ(f.events_with("M1_LevelFailed"), 1);
    EXPECT_TRUE(f.analytics.has_event("M1_LevelFailed", 3));  // the stored "Parking_level"
}

TEST_F(ParkingScene, AStopZoneHoldsTheBusHidesItsControlsAndAddsTwentySecondsAnEntry) {
    Parking* stop = nullptr;
    core::Ref<core::GameObject> figure;
    build([&](core::Scene& s) {
        stop = &zone<Parking>(s, "Stop Zone");
        figure = panel(s.create("Figures"), "Figure");
        stop->passengers = {figure, nullptr};
    });
    EXPECT_EQ(Parking::instance.get(), stop);
    EXPECT_FALSE(figure->active_self());
    EXPECT_EQ(stop->playerCar.get(), bus);
    timer->game_object().set_active(false);  // the count stands still, as at a stop, so the sums are exact
    timer->StartTime = 50;

    ASSERT_TRUE(run_until_frozen());
    EXPECT_FALSE(controls->active_self());
    f.t.frames(30);  // standing inside counts once
    EXPECT_EQ(timer->StartTime, 70);

    // Out and in again (a frozen bus goes only where it is put).
    bus->transform().set_position({-20, 1, 0});
    f.t.frames(3);
    bus->transform().set_position({-5, 1, 0});
    f.t.frames(3);
    EXPECT_EQ(timer->StartTime, 90);
    EXPECT_TRUE(bus->get_component<physics::Body>()->is_kinematic);  // nothing here lets it go
}

TEST_F(ParkingScene, AStopZoneThatAppearedBeforeTheBusChangesNothing) {
    Parking* stop = nullptr;
    build([&](core::Scene& s) {
        stop = &zone<Parking>(s, "Stop Zone");
        bus->set_tag("Untagged");  // no bus yet when the zone appears, as when a level is placed before it
    });
    bus->set_tag("Player");
    EXPECT_FALSE(stop->playerCar);
    timer->game_object().set_active(false);
    timer->StartTime = 50;
    f.t.run_for(3);
    EXPECT_FALSE(bus->get_component<physics::Body>()->is_kinematic);
    EXPECT_TRUE(controls->active_self());
    EXPECT_EQ(timer->StartTime, 50);
}

TEST_F(ParkingScene, OnlyTheBusTriggersTheBayTheFailVolumesAndTheStopZones) {
    build([&](core::Scene& s) {
        zone<Parklevels>(s, "Bay", {4, 4, 4}).game_object().transform().set_position({0, 1, 0});
        zone<ParkingLevelEnd>(s, "Cone Line").game_object().transform().set_position({0, 1, 8});
        zone<Parking>(s, "Stop Zone").game_object().transform().set_position({0, 1, 16});
    });
    bus->set_tag("car");  // traffic, an opponent, a prop
    timer->game_object().set_active(false);
    timer->StartTime = 50;
    for (float z : {0.0f, 8.0f, 16.0f}) {
        bus->transform().set_position({0, 1, z});
        f.t.frames(3);
    }
    f.t.run_for(3.5f);
    EXPECT_FALSE(bus->get_component<physics::Body>()->is_kinematic);
    EXPECT_FALSE(success->active_self());
    EXPECT_FALSE(fail->active_self());
    EXPECT_TRUE(controls->active_self());
    EXPECT_EQ(timer->StartTime, 50);
    EXPECT_EQ(f.events_with("M1_LevelWin") + f.events_with("M1_LevelFailed"), 0);
}

TEST_F(ParkingScene, APickPointCameraShowsWhileTheDoorSensorIsInsideAndAnyLeavingBodyPutsItAway) {
    BusPark* corner = nullptr;
    core::Ref<core::GameObject> view;
    core::GameObject* crate = nullptr;
    build([&](core::Scene& s) {
        corner = &zone<BusPark>(s, "Pick Point", {6, 4, 6});
        view = panel(s.create("Views"), "Pick Point Camera", false);
        corner->PickPointcamera = view;
        crate = &s.create("Crate");
        crate->transform().set_position({0, 1, 30});
        crate->add_component<physics::Body>().use_gravity = false;
        crate->add_component<physics::BoxCollider>();
    });
    auto& body = *bus->get_component<physics::Body>();
    body.set_velocity({});
    bus->transform().set_position({-3, 1, 0});  // only the sensor, at the front, is inside
    f.t.frames(3);
    EXPECT_TRUE(view->active_self());

    // Any body leaving, here a crate that is not the bus, puts the view away.
    crate->transform().set_position({0, 1, 0});
    f.t.frames(3);
    EXPECT_TRUE(view->active_self());  // entering: not the sensor, no change
    crate->transform().set_position({0, 1, 30});
    f.t.frames(3);
    EXPECT_FALSE(view->active_self());

    // The hull entering does not show it; the sensor leaving hides it.
    bus->transform().set_position({-20, 1, 0});
    f.t.frames(3);
    bus->transform().set_position({-11, 1, 0});  // the hull's front inside, the sensor short of it
    f.t.frames(3);
    EXPECT_FALSE(view->active_self());
}

TEST(ParkingSignTest, TheArrowsTurnTowardTheTargetOnceOneIsSet) {
    testing_support::GameFixture f;
    parking_sign* sign = nullptr;
    core::GameObject* target = nullptr;
    f.t.load([&](core::Scene& s) {
        auto& arrow = s.create("Arrow");
        arrow.transform().set_position({0, 4, 0});
        sign = &arrow.add_component<parking_sign>();
        target = &s.create("Bay");
        target->transform().set_position({10, 4, 0});
    });
    f.t.frames(2);
    EXPECT_NEAR(sign->transform().forward().z, 1, 1e-5f);  // no target: it does not turn
    parking_sign::change_arrow(target);
    f.t.frames(1);
    EXPECT_NEAR(sign->transform().forward().x, 1, 1e-4f);
    target->transform().set_position({0, 4, -10});
    f.t.frames(1);
    EXPECT_NEAR(sign->transform().forward().z, -1, 1e-4f);
}

}  // namespace
