// The passenger levels driven as a player drives them: the keys go through the input layer into the
// bus's driver, and the bus comes into every stop of every level fast, slowly and at an angle, coming to
// rest wherever the stop's volume takes it.

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "gameplay/BusRecovery.h"
#include "gameplay/DrivingHud.h"
#include "gameplay/GameStarter.h"
#include "gameplay/LevelHandle.h"
#include "gameplay/Timer.h"
#include "gameplay/ingamegui.h"
#include "gameplay/passangercontroller.h"
#include "platform/core/camera.h"
#include "platform/physics/body.h"
#include "platform/ui/button.h"
#include "platform/ui/graphics.h"
#include "scenes/city_roads.h"
#include "scenes/level_data.h"
#include "platform/vehicle/controller.h"
#include "scene_fixture.h"

namespace {

using core::GameObject;
using core::Vector3;
using input::Key;
using scenes_testing::SceneFixture;

using scenes_testing::kFrame;
using scenes_testing::shown;
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

float heading(Vector3 d) { return std::atan2(d.x, d.z) * kDegrees; }
float heading_of(const GameObject& o) { return heading(o.transform().forward()); }

// How the bus comes into a stop: from `distance` metres before the stop's middle (measured along the
// line it drives), `angle` degrees off the stop's heading, holding the throttle while slower than
// `speed` km/h and braking when well above it.
struct Approach {
    const char* name;
    float distance;
    float angle;
    float speed;
};

constexpr std::array kApproaches = {
    Approach{"flat out", 70, 0, 90},
    Approach{"crawling", 14, 0, 6},
    Approach{"cutting in from the left", 35, 12, 35},
    Approach{"cutting in from the right", 35, -12, 35},
};

void PrintTo(const Approach& a, std::ostream* out) { *out << a.name; }

struct DrivenLevel {
    SceneFixture f;
    GameStarter* starter = nullptr;
    LevelHandle* route = nullptr;
    int boardings_and_drops = 0;  // +30 s steps of the countdown seen so far
    float last_time = 0;
    std::function<void()> watch;  // run after every frame

    explicit DrivenLevel(int level) {
        f.store.set_int("mode", 1);
        f.store.set_int("level_no", level);
        f.load(2);
        starter = GameStarter::instance.get();
        route = LevelHandle::instance.get();
        // The stops alone: the bus is put down across lanes the street's cars drive in.
        starter->traffic->set_active(false);
        starter->callPanelShow();
        step();
    }

    GameObject& bus() { return *f.engine().find_with_tag("Player"); }
    physics::Body& body() { return *bus().get_component<physics::Body>(); }
    bool held() { return body().is_kinematic; }

    // One frame, watching the countdown for the 30 s that each boarding and drop adds.
    void step() {
        f.frames(1);
        if (watch) watch();
        if (Timer::instance) {
            if (Timer::instance->StartTime > last_time + 1) ++boardings_and_drops;
            last_time = Timer::instance->StartTime;
        }
    }
    // Frames until `done` holds; false when it did not within `limit` seconds.
    bool until(const std::function<bool()>& done, float limit) {
        for (float t = 0; t <= limit; t += kFrame) {
            if (done()) return true;
            step();
        }
        return done();
    }

    // The bus put down on the road before the stop, at rest (nearer than the approach says where the
    // road does not reach that far back), then driven in by the keys alone.
    bool drive_into(const GameObject& stop, const Approach& a) {
        const float heading = heading_of(stop) + a.angle;
        const core::Quaternion facing = core::Quaternion::euler(0, heading, 0);
        const BusRecovery& roads = *f.engine().find_object_of_type<BusRecovery>();
        float back = a.distance;
        auto start_at = [&](float d) { return stop.transform().position() - facing * Vector3{0, 0, d}; };
        while (back > 14 && !roads.on_road(start_at(back))) back -= 2;
        const Vector3 start = start_at(back);
        bus().transform().set_position_and_rotation({start.x, bus().transform().position().y, start.z}, facing);
        body().set_velocity({});
        body().set_angular_velocity({});
        auto* controller = bus().get_component<vehicle::Controller>();
        const bool taken = until(
            [&] {
                const float kmh = controller->speed();
                f.input.set_key(Key::Up, kmh < a.speed);
                f.input.set_key(Key::Down, kmh > a.speed + 5);
                return held();
            },
            30);
        f.input.set_key(Key::Up, false);
        f.input.set_key(Key::Down, false);
        return taken;
    }
};

// Every stop of every level, reached by driving: the stop takes the bus wherever it first comes into
// the stop's volume, the passengers board or leave once (one +30 s each), the route moves on by one, and
// the bus is the player's to drive again with its controls and a running countdown. The route's end wins.
struct CityDrivingTest : ::testing::TestWithParam<std::tuple<int, Approach>> {};

TEST_P(CityDrivingTest, EveryStopWorksWhereverTheDrivenBusComesToRest) {
    const auto& [level, approach] = GetParam();
    DrivenLevel run(level);
    LevelHandle& route = *run.route;
    const int n = int(route.picksanddroppoints.size());
    std::vector<GameObject*> stops = {route.game_object().find_child("First Stop")};
    for (int i = 1; i < n; ++i) stops.push_back(route.picksanddroppoints[std::size_t(i)].get());

    for (GameObject* stop : stops) {
        SCOPED_TRACE(stop->name());
        const auto& point = *stop->get_component<passangercontroller>();
        const int counter = route.counter;
        const int added = run.boardings_and_drops;
        ASSERT_TRUE(run.drive_into(*stop, approach)) << "the stop never took the bus";
        if (point.finish) break;
        ASSERT_TRUE(run.until([&] { return route.counter > counter && (!run.held() || route.counter == n); }, 12))
            << "the stop never let the bus go";
        // A few seconds more, in which an alighting passenger who walked back through the door would
        // board again.
        run.until([] { return false; }, 2.5f);
        EXPECT_EQ(route.counter, counter + 1);
        EXPECT_EQ(run.boardings_and_drops, added + 1);
        if (route.counter == n) break;
        EXPECT_TRUE(shown(ingamegui::instance->disable_obj[0])) << "no driving controls";
        EXPECT_TRUE(shown(run.starter->GameTime)) << "no countdown";
    }
    EXPECT_TRUE(run.until([&] { return shown(ingamegui::instance->level_success); }, 5)) << "no win";
    EXPECT_EQ(run.f.analytics.count_with("M1_LevelWin"), 1u);
    EXPECT_EQ(run.f.errors(), 0u);
}

// What the HUD says on the way: the fuel is the countdown's share of the level's time, the trip the
// stops done, the label the distance to the stop ahead; the fade says what happens at a stop.
TEST(CityHudTest, TheHudFollowsTheDriveAndTheFadeSaysWhatHappens) {
    DrivenLevel run(1);
    GameStarter& starter = *run.starter;
    ingamegui& gui = *ingamegui::instance;
    GameObject& hud = *starter.ingame_panel;
    const ui::Text& distance = *hud.find_child("Stop Distance")->get_component<ui::Text>();
    auto fuel = [&] { return gui.petrol_bar->fill_amount(); };
    auto trip = [&] { return gui.fill_bar->fill_amount(); };

    run.until([] { return false; }, 1);
    EXPECT_NEAR(fuel(), Timer::instance->StartTime / 90, 0.01f);
    EXPECT_LT(fuel(), 1);
    EXPECT_EQ(trip(), 0);
    EXPECT_EQ(distance.text, "Stop 70 m");  // the bus at -140, the first stop at -70

    GameObject& first = *run.route->game_object().find_child("First Stop");
    ASSERT_TRUE(run.drive_into(first, kApproaches[0]));
    EXPECT_TRUE(starter.fadeText->enabled());
    EXPECT_EQ(starter.fadeText->text, "Passengers boarding");
    ASSERT_TRUE(run.until([&] { return !run.held(); }, 5));
    EXPECT_EQ(trip(), 0.5f);
    EXPECT_EQ(fuel(), 1);  // 30 s more than the level's time
    run.until([] { return false; }, 2.1f);
    EXPECT_FALSE(starter.fadeText->enabled());
    EXPECT_EQ(distance.text, DrivingHud::distance_text(50 - run.bus().transform().position().z));  // the drop at 50

    ASSERT_TRUE(run.drive_into(*run.route->picksanddroppoints[1], kApproaches[1]));
    EXPECT_TRUE(starter.fadeText->enabled());
    EXPECT_EQ(starter.fadeText->text, "Passengers leaving");
    ASSERT_TRUE(run.until([&] { return run.route->counter == 2; }, 8));
    EXPECT_EQ(trip(), 1);
    EXPECT_FALSE(shown(starter.GameTime));  // the route is done: nothing left to count down
}

// Where a world point shows on the 1280 x 720 screen of the main camera, pixels from the top left; null
// behind the camera.
std::optional<core::Vector2> on_screen(const GameObject& camera, Vector3 point) {
    const core::Transform& t = camera.transform();
    const Vector3 q = t.rotation().inverse() * (point - t.position());
    if (q.z <= 0.1f) return std::nullopt;
    const float focal = 360 / std::tan(camera.get_component<core::Camera>()->field_of_view / 2 / kDegrees);
    return core::Vector2{640 + q.x / q.z * focal, 360 - q.y / q.z * focal};
}

// The guide arrow rides with the bus into every stop of levels with turns, always pointing at the stop
// ahead.
TEST(CityHudTest, TheGuideArrowRidesWithTheBusAndPointsAtTheStop) {
    for (int level : {2, 5}) {
        SCOPED_TRACE(level);
        DrivenLevel run(level);
        const GameObject& arrow = *run.route->PointDirection[0];
        run.watch = [&] {
            const Vector3 f = run.bus().transform().forward();
            const Vector3 ahead = Vector3{f.x, 0, f.z}.normalized();
            const Vector3 bus = run.bus().transform().position();
            ASSERT_LT(Vector3::distance(arrow.transform().position(), bus + ahead * 4 + Vector3{0, 4.4f, 0}), 0.01f);
            const GameObject* stop = run.f.engine().find_with_tag("direction");
            if (!stop) return;
            // Its nose, taken back out of the lean about the bus's right-hand axis, lies along the way
            // to the stop.
            const core::Quaternion lean = core::Quaternion::angle_axis(-60, Vector3{ahead.z, 0, -ahead.x});
            const Vector3 nose = lean.inverse() * arrow.transform().rotation() * Vector3::forward();
            const Vector3 to = stop->transform().position() - arrow.transform().position();
            ASSERT_NEAR(std::remainder(heading(nose) - heading(to), 360.0f), 0, 0.5f);
        };
        const int n = int(run.route->picksanddroppoints.size());
        std::vector<GameObject*> stops = {run.route->game_object().find_child("First Stop")};
        for (int i = 1; i < n; ++i) stops.push_back(run.route->picksanddroppoints[std::size_t(i)].get());
        for (std::size_t i = 0; i < stops.size(); ++i) {
            SCOPED_TRACE(stops[i]->name());
            const int counter = run.route->counter;
            ASSERT_TRUE(run.drive_into(*stops[i], kApproaches[i % kApproaches.size()]));
            ASSERT_TRUE(run.until([&] { return run.route->counter > counter && (!run.held() || run.route->counter == n); }, 12));
        }
    }
}

// Level 2 driven with the keys as a player drives it, through two right turns: the guide arrow, as the
// driving camera sees it, stays under the countdown and the stop label and clear of the bars.
TEST(CityHudTest, TheGuideArrowKeepsOffTheHudThroughTurnsAndStops) {
    DrivenLevel run(2);
    const GameObject& camera = *run.f.engine().find_with_tag("MainCamera");
    const GameObject& arrow = *run.route->PointDirection[0];
    float highest = 720;
    int seen = 0;
    run.watch = [&] {
        if (!shown(run.starter->ingame_panel) || !arrow.active_in_hierarchy()) return;
        ++seen;
        for (float x : {-0.8f, 0.8f})
            for (float z : {-1.5f, 1.6f}) {
                const auto p = on_screen(camera, arrow.transform().transform_point({x, 0, z}));
                ASSERT_TRUE(p);
                highest = std::min(highest, p->y);
                EXPECT_TRUE(p->x >= 340 || p->y >= 180) << "over the bars";
            }
    };
    // The keys of the scenario that wins the level: seconds from the start, key, down or up.
    const struct {
        float at;
        Key key;
        bool down;
    } keys[] = {{0, Key::Up, true},       {19.5f, Key::Up, false},    {19.5f, Key::Down, true},
                {20.5f, Key::Down, false}, {25.5f, Key::Right, true},  {29, Key::Right, false},
                {29, Key::Up, true},       {32.5f, Key::Up, false},    {34.5f, Key::Right, true},
                {37.5f, Key::Right, false}, {37.5f, Key::Up, true}};
    float t = 0;
    for (const auto& k : keys) {
        run.until([] { return false; }, k.at - t);
        t = k.at;
        run.f.input.set_key(k.key, k.down);
    }
    EXPECT_TRUE(run.until([&] { return shown(ingamegui::instance->level_success); }, 15)) << "the drive went wrong";
    EXPECT_GT(seen, 1500);
    EXPECT_GE(highest, 120) << "over the countdown or the stop label";
}

// The city has a wall all round: driven flat out from the middle of the town, in every direction, the bus
// never leaves the ground inside it (the recovery is off here, so nothing puts it back).
TEST(CityWorldTest, ABusDrivenOutOfTownStopsAtTheWall) {
    for (float heading : {0.0f, 90.0f, 180.0f, 270.0f}) {
        SCOPED_TRACE(heading);
        DrivenLevel run(1);
        run.f.engine().find_object_of_type<BusRecovery>()->set_enabled(false);
        run.bus().transform().set_position_and_rotation({0, 0, 0}, core::Quaternion::euler(0, heading, 0));
        run.f.input.set_key(Key::Up, true);
        float furthest = 0, lowest = 0;
        run.watch = [&] {
            const Vector3 p = run.bus().transform().position();
            furthest = std::max({furthest, std::abs(p.x) / scenes::city::kWallX, std::abs(p.z) / scenes::city::kWallZ});
            lowest = std::min(lowest, p.y);
        };
        run.until([] { return false; }, 25);
        EXPECT_LT(furthest, 1);
        EXPECT_GT(lowest, -1);
        EXPECT_GT(furthest, 0.9f) << "it never got to the wall";
    }
}

// The bus is put back, upright and at rest, at the last route point it passed: after a few seconds off
// the road or on its roof, at once when it falls or when the player asks (R, the HUD's button); never
// while the game is paused or the bus is held at a stop.
TEST(CityWorldTest, AStrandedBusIsPutBackAtTheLastRoutePointItPassed) {
    struct Case {
        const char* what;
        std::function<void(DrivenLevel&)> strand;
        float after;      // seconds
        bool put_back;
    };
    auto place = [](DrivenLevel& run, Vector3 at, core::Quaternion turn = core::Quaternion::identity()) {
        run.bus().transform().set_position_and_rotation(at, turn);
        run.body().set_velocity({});
    };
    const Vector3 grass{22, 0, 11}, road{2.5f, 0, -120};
    const std::vector<Case> cases = {
        {"on the grass, not yet", [&](DrivenLevel& r) { place(r, grass); }, 2.8f, false},
        {"on the grass", [&](DrivenLevel& r) { place(r, grass); }, 3.2f, true},
        {"on its roof", [&](DrivenLevel& r) { place(r, road + Vector3{0, 3, 0}, core::Quaternion::euler(0, 0, 180)); }, 4, true},
        {"below the world", [&](DrivenLevel& r) { place(r, {0, -20, 0}); }, 0.1f, true},
        {"asked with R", [&](DrivenLevel& r) { place(r, road); r.f.input.set_key(Key::R, true); }, 0.1f, true},
        {"asked with the button",
         [&](DrivenLevel& r) {
             place(r, road);
             r.starter->ingame_panel->find_child("Recover Button")->get_component<ui::Button>()->click();
         },
         0.1f, true},
        {"on the grass while paused",
         [&](DrivenLevel& r) {
             place(r, grass);
             ingamegui::instance->paused_btn_pressed();
         },
         6, false},
        {"held at a stop",
         [&](DrivenLevel& r) {
             place(r, grass);
             r.body().set_kinematic(true);
             r.f.input.set_key(Key::R, true);
         },
         6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrivenLevel run(1);
        const GameObject& start = *run.route->start_position;
        c.strand(run);
        run.until([] { return false; }, c.after);
        const core::Transform& bus = run.bus().transform();
        if (c.put_back) {
            EXPECT_LT(Vector3::distance(bus.position(), start.transform().position()), 0.5f);
            EXPECT_GT((bus.rotation() * Vector3::up()).y, 0.99f);
            EXPECT_NEAR(heading_of(run.bus()), heading_of(start), 1);
            EXPECT_TRUE(run.f.t.logged("BusRecovery: the bus")) << "no line says why";
        } else {
            EXPECT_GT(Vector3::distance(bus.position(), start.transform().position()), 10);
        }
    }
}

// After a stop the bus goes back to that stop, not to the start.
TEST(CityWorldTest, AfterAStopTheBusIsPutBackThere) {
    DrivenLevel run(1);
    GameObject& first = *run.route->game_object().find_child("First Stop");
    ASSERT_TRUE(run.drive_into(first, kApproaches[0]));
    ASSERT_TRUE(run.until([&] { return !run.held(); }, 5));
    run.f.input.set_key(Key::R, true);
    run.step();
    EXPECT_LT(Vector3::distance(run.bus().transform().position(), first.transform().position()), 0.5f);
    EXPECT_EQ(run.route->counter, 1);
}

std::string level_and_approach(const testing::TestParamInfo<CityDrivingTest::ParamType>& info) {
    std::string name = "Level" + std::to_string(std::get<0>(info.param)) + "_";
    for (const char* c = std::get<1>(info.param).name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// The first five levels, level 6 with a stop facing each of the four ways and level 9 on the ring road,
// in every way of coming in; every other level in one of them, by turns.
INSTANTIATE_TEST_SUITE_P(Levels, CityDrivingTest,
                         testing::Combine(testing::Values(1, 2, 3, 4, 5, 6, 9), testing::ValuesIn(kApproaches)),
                         level_and_approach);

std::vector<std::tuple<int, Approach>> one_approach_each() {
    std::vector<std::tuple<int, Approach>> runs;
    for (int level = 7; level <= scenes::kMaxLevel; ++level)
        if (level != 9) runs.emplace_back(level, kApproaches[std::size_t(level) % kApproaches.size()]);
    return runs;
}
INSTANTIATE_TEST_SUITE_P(MoreLevels, CityDrivingTest, testing::ValuesIn(one_approach_each()), level_and_approach);

}  // namespace
