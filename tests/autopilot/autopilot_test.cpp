// The autopilot in the city: it takes the wheel through the bus's driver and gives it back at the
// player's first key, waits behind a body in its lane, and presses on through the panels to the next level.

#include <functional>

#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "gameplay/GameStarter.h"
#include "gameplay/LevelHandle.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/ai_driver.h"
#include "platform/vehicle/controller.h"
#include "platform/vehicle/controls.h"
#include "scenes/scene_fixture.h"

namespace {

using core::GameObject;
using input::Key;

struct CityLevel {
    scenes_testing::SceneFixture f;
    autopilot::Autopilot& pilot = autopilot::autopilot_of(f.engine());

    explicit CityLevel(int level) {
        f.store.set_int("mode", 1);
        f.store.set_int("level_no", level);
        pilot.panel_pause = 0.25f;
        f.load(2);
    }

    GameObject& bus() { return *f.engine().find_with_tag("Player"); }
    vehicle::Controller& controller() { return *bus().get_component<vehicle::Controller>(); }
    bool shown(std::string_view path) {
        const GameObject* o = f.engine().find_path(path);
        return o && o->active_in_hierarchy();
    }
    // Frames until `done` holds; false when it did not within `limit` seconds.
    bool until(const std::function<bool()>& done, float limit) {
        for (float t = 0; t <= limit; t += 1.0f / 60.0f) {
            if (done()) return true;
            f.frames(1);
        }
        return false;
    }
    // One frame in which the player presses `key`.
    void press(Key key) {
        f.input.begin_frame();
        f.input.set_key(key, true);
        f.t.frames(1);
    }
};

TEST(AutopilotTest, DrivesThroughTheBussOwnDriverAndGivesTheWheelBackAtThePlayersKey) {
    CityLevel city(1);
    GameObject& bus = city.bus();
    auto* player = bus.get_component<vehicle::PlayerDriver>();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(city.shown("/Autopilot/Mark"));

    city.pilot.engage();
    // It starts the level from its intro and drives off.
    ASSERT_TRUE(city.until([&] { return city.controller().speed() > 10; }, 5));
    EXPECT_FALSE(city.shown("/InGame GUI/Start Panel"));
    EXPECT_TRUE(city.shown("/Autopilot/Mark"));
    EXPECT_EQ(city.pilot.state(), "driving");
    EXPECT_EQ(city.pilot.goal(), "/Level 1(Clone)/First Stop");
    auto* ai = bus.get_component<vehicle::AIDriver>();
    ASSERT_NE(ai, nullptr);
    EXPECT_TRUE(ai->enabled());
    EXPECT_FALSE(player->enabled());
    EXPECT_GT(city.controller().input.throttle, 0);

    // The window's own keys are not driving.
    city.press(Key::F12);
    EXPECT_TRUE(city.pilot.engaged());

    city.press(Key::D);
    EXPECT_FALSE(city.pilot.engaged());
    EXPECT_EQ(city.pilot.state(), "off");
    EXPECT_FALSE(city.shown("/Autopilot/Mark"));
    EXPECT_FALSE(ai->enabled());
    EXPECT_TRUE(player->enabled());
    city.f.t.frames(3);  // the key is still held: the player steers
    EXPECT_EQ(city.controller().input.steer, 1);
}

TEST(AutopilotTest, WaitsBehindABodyInItsLaneAndDrivesOnWhenItHasGone) {
    CityLevel city(1);
    // Between the start (z = -140) and the first stop (z = -70), in the bus's lane.
    GameObject& car = city.f.engine().create_object("Parked Car");
    car.transform().set_position({2.5f, 0, -100});
    car.add_component<physics::Body>().is_kinematic = true;
    auto& hull = car.add_component<physics::BoxCollider>();
    hull.center = {0, 0.75f, 0};
    hull.size = {1.8f, 1.5f, 4.5f};

    city.pilot.engage();
    auto held = [&] { return city.pilot.state() == "held by traffic" && city.controller().speed() < 0.5f; };
    ASSERT_TRUE(city.until(held, 20));
    city.f.frames(120);
    const float z = city.bus().transform().position().z;
    EXPECT_LT(z, -108);  // short of the car, the bus's nose clear of it
    EXPECT_GT(z, -125);
    EXPECT_LT(std::abs(city.controller().speed()), 0.5f);
    EXPECT_EQ(LevelHandle::instance->counter, 0);

    car.set_active(false);
    EXPECT_TRUE(city.until([&] { return LevelHandle::instance->counter == 1; }, 20));  // on to the stop
}

TEST(AutopilotTest, PressesOnFromTheSuccessPanelAndDrivesTheNextLevel) {
    CityLevel city(1);
    city.pilot.engage();
    ASSERT_TRUE(city.until([&] { return city.pilot.outcome() == autopilot::Outcome::Won; }, 90));
    EXPECT_TRUE(city.f.analytics.has_event("M1_LevelWin", 1));
    ASSERT_TRUE(city.until([&] { return GameStarter::instance && GameStarter::instance->level_no == 2; }, 5));
    EXPECT_EQ(city.f.store.get_int("level_no"), 2);
    auto driving = [&] { return city.pilot.goal() == "/Level 2(Clone)/First Stop" && city.controller().speed() > 10; };
    EXPECT_TRUE(city.until(driving, 5));
}

}  // namespace
