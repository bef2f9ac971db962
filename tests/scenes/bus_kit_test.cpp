// The six buses of the data: each is its own look and tuning, and each can be driven and boarded in the
// passenger scene.

#include <cmath>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "gameplay/GameStarter.h"
#include "gameplay/LevelHandle.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/controller.h"
#include "scene_fixture.h"
#include "scenes/bus_kit.h"
#include "state/GameManger.h"

namespace {

using core::GameObject;
using scenes_testing::SceneFixture;

TEST(BusKitTest, SixDistinctBusesEachWithItsPriceAndSeats) {
    SceneFixture f;
    const scenes::BusSet set = scenes::kit::read_buses(f.engine());
    EXPECT_TRUE(set.errors.empty());
    ASSERT_EQ(set.buses.size(), 6u);
    // A set drops duplicates, so six entries at the end mean that no two buses share the same
    // combination of colours, length and height.
    std::set<std::tuple<float, float, float, float, float, float>> looks;
    // Starts below 0 so that the first bus, whose price is 0, passes the rising-price check.
    int price = -1;
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const scenes::BusData* bus = set.find(n);
        ASSERT_NE(bus, nullptr);
        EXPECT_FALSE(bus->name.empty());
        EXPECT_GT(bus->price, price) << "each bus costs more than the one before";
        price = bus->price;
        EXPECT_GT(bus->seats, 0);
        const scenes::BusLook& l = bus->look;
        looks.emplace(l.body.r, l.body.g, l.body.b, l.stripe.r, l.length, l.height);
    }
    EXPECT_EQ(set.find(1)->price, 0) << "the first bus is the player's from the start";
    EXPECT_EQ(looks.size(), 6u);
}

// Every bus is placed by the starter, drives on its gas pedal, stops on its brake, and takes its
// passengers on at the level's first stop through its own door.
TEST(BusKitTest, EveryBusDrivesBrakesAndBoardsInThePassengerScene) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        // A new fixture for each bus, so the passengers, the counter and the logged errors of one
        // run do not carry over into the next.
        SceneFixture f;
        f.store.set_int("mode", 1);
        f.store.set_int("level_no", 1);
        // A static that outlives the fixture, so it is set in each round, and before the load,
        // because the starter places the chosen bus while the scene comes up.
        GameManger::gun_no = n;
        f.load(2);
        GameObject* bus = f.engine().find_with_tag("Player");
        ASSERT_NE(bus, nullptr);
        EXPECT_EQ(bus->name(), "Bus " + std::to_string(n) + "(Clone)");
        GameStarter::instance->callPanelShow();
        auto* pedals = f.engine().find_object_of_type<vehicle::MobileControls>();
        ASSERT_NE(pedals, nullptr);
        const auto& car = *bus->get_component<vehicle::Controller>();
        // The lane runs along z here, so the x at the start is what the bus has to keep while
        // driving straight.
        const float lane = bus->transform().position().x;

        pedals->gas_down();
        f.t.run_for(3);
        pedals->gas_up();
        const float speed = car.speed();
        EXPECT_GT(speed, 25.0f) << "km/h after 3 s of gas";
        EXPECT_LE(speed, car.tuning.top_speed + 1);
        // An up vector with y above 0.98 means a lean of less than about 11.5 degrees.
        EXPECT_GT(bus->transform().up().y, 0.98f) << "upright";
        EXPECT_NEAR(bus->transform().position().x, lane, 0.5f) << "straight on in its lane";
        pedals->brake_down();
        int braking = 0;
        // Gives up after 360 frames, 6 s at 60 a second, which makes the check below fail instead
        // of looping forever. Below 2 km/h counts as standing.
        while (car.speed() > 2.0f && braking < 6 * 60) {
            f.t.frames(1);
            ++braking;
        }
        pedals->brake_up();
        EXPECT_LT(braking, 6 * 60) << "frames of brake to stand from " << speed << " km/h";

        // The bus is set down at the stop instead of being driven there, so that this part depends
        // on the boarding alone.
        GameObject& stop = *LevelHandle::instance->game_object().find_child("First Stop");
        // The stop's forward direction becomes a yaw in degrees: atan2(x, z) is 0 along +z and 90
        // along +x, and 57.29 turns radians into degrees.
        const core::Vector3 ahead = stop.transform().forward();
        bus->transform().set_position_and_rotation(
            stop.transform().position(), core::Quaternion::euler(0, std::atan2(ahead.x, ahead.z) * 57.2957795f, 0));
        // The bus may still be rolling at up to 2 km/h after braking, so its velocity is cleared
        // to let it begin at rest.
        bus->get_component<physics::Body>()->set_velocity({});
        bool boarded = false;
        for (int frame = 0; frame < 6 * 60 && !boarded; ++frame) {
            f.t.frames(1);
            // Both must hold in the same frame: the route has counted the stop, and the countdown
            // is showing.
            boarded = LevelHandle::instance->counter == 1 && GameStarter::instance->GameTime->active_self();
        }
        EXPECT_TRUE(boarded) << "nobody reached the door";
        EXPECT_EQ(f.errors(), 0u);
    }
}

}  // namespace
