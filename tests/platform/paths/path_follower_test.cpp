// The path follower: steady speed round corners, facing its waypoint again after a hand-made move, loop
// or stop, pause and resume, time scale 0, a walker held below its path, empty waypoints, and finding it
// from a child object.

#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/paths/path_follower.h"
#include "support/test_engine.h"

namespace {

struct PathTest : ::testing::Test {
    testing_support::TestEngine t;
    std::vector<core::Ref<core::GameObject>> points;

    PathTest() { paths::register_paths_types(t.engine.registry()); }

    paths::PathFollower& walker(std::vector<core::Vector3> at, float speed, bool loop) {
        for (std::size_t i = 0; i < at.size(); ++i) {
            auto& p = t.engine.create_object("Point" + std::to_string(i));
            p.transform().set_position(at[i]);
            points.emplace_back(p);
        }
        auto& o = t.engine.create_object("Walker");
        auto& f = o.add_component<paths::PathFollower>();
        f.waypoints = points;
        f.speed = speed;
        f.loop = loop;
        return f;
    }
    void seconds(float s) { t.run_for(s, core::Time::kFixedStep); }
    core::Vector3 where(const paths::PathFollower& f) { return f.transform().position(); }
};

void expect_near(core::Vector3 a, core::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(PathTest, WalksAtItsSpeedRoundCornersAndFacesTheWayItGoes) {
    auto& f = walker({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 5, false);
    seconds(1);
    expect_near(where(f), {5, 0, 0});
    EXPECT_LT(core::Quaternion::angle(f.transform().rotation(), core::Quaternion::euler(0, 90, 0)), 0.01f);
    seconds(2);  // the corner is passed mid-frame; the rest of that frame's distance is not lost
    expect_near(where(f), {10, 0, 5});
    EXPECT_LT(core::Quaternion::angle(f.transform().rotation(), core::Quaternion::identity()), 0.01f);
}

// Along a leg it turns only when something else has moved it or its waypoint; then it faces the
// waypoint again from where it is.
TEST_F(PathTest, FacesItsWaypointAgainAfterAHandMadeMove) {
    auto& f = walker({{0, 0, 0}, {20, 0, 0}}, 1, false);
    auto facing = [&](float yaw) {
        return core::Quaternion::angle(f.transform().rotation(), core::Quaternion::euler(0, yaw, 0));
    };
    seconds(1);
    EXPECT_LT(facing(90), 0.01f);

    f.transform().set_rotation(core::Quaternion::euler(0, 180, 0));  // turned round by hand
    seconds(0.5f);
    EXPECT_LT(facing(90), 0.01f);

    f.transform().set_position({10, 0, -10});  // shoved aside: the waypoint is now 45 degrees off
    seconds(0.1f);
    EXPECT_LT(facing(45), 0.01f);

    points[1]->transform().set_position({10, 0, 10});  // the waypoint moves across its way
    seconds(0.1f);
    EXPECT_LT(facing(0), 0.5f);  // degrees; it has walked on 0.1 m
}

TEST_F(PathTest, StopsAtTheLastPointOrLoopsBackToTheFirst) {
    struct Case {
        bool loop;
        core::Vector3 after_6s;
        bool finished;
    };
    for (const Case& c : {Case{false, {10, 0, 10}, true}, Case{true, {0, 0, 0}, false}}) {
        SCOPED_TRACE(c.loop ? "loop" : "once");
        testing_support::TestEngine fresh;
        auto make = [&](core::Vector3 at) {
            auto& p = fresh.engine.create_object("P");
            p.transform().set_position(at);
            return core::Ref<core::GameObject>(p);
        };
        auto& o = fresh.engine.create_object("Walker");
        auto& f = o.add_component<paths::PathFollower>();
        f.waypoints = {make({0, 0, 0}), make({10, 0, 0}), make({10, 0, 10})};
        f.speed = 5;
        f.loop = c.loop;
        // 0 -> 10 -> 10,10 is 20 units; looping, 10,10 -> 0,0 is 14.14 more, so at 6 s (30 units) it is
        // on the closing leg.
        fresh.run_for(6, core::Time::kFixedStep);
        EXPECT_EQ(f.finished(), c.finished);
        if (!c.loop) {
            expect_near(f.transform().position(), c.after_6s);
        } else {
            const float left = 20 + std::sqrt(200.0f) - 30;  // still to go on the closing leg
            expect_near(f.transform().position(), core::Vector3{10, 0, 10} * (left / std::sqrt(200.0f)));
        }
    }
}

TEST_F(PathTest, PauseAndTimeScaleZeroHoldItResumeGoesOn) {
    auto& f = walker({{0, 0, 0}, {100, 0, 0}}, 2, false);
    seconds(1);
    expect_near(where(f), {2, 0, 0});
    f.pause();
    seconds(1);
    expect_near(where(f), {2, 0, 0});
    EXPECT_TRUE(f.is_paused());
    f.resume();
    seconds(1);
    expect_near(where(f), {4, 0, 0});
    t.engine.time().set_time_scale(0);
    seconds(1);
    expect_near(where(f), {4, 0, 0});
}

// Stands in for a body with gravity that keeps its object on the ground, below the path's height.
struct HeldOnTheGround : core::Component {
    float ground = -0.09f;
    void fixed_update() override {
        core::Vector3 at = transform().position();
        at.y = ground;
        transform().set_position(at);
    }
};

TEST_F(PathTest, AWalkerHeldBelowItsPathStillReachesEachPoint) {
    auto& f = walker({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}}, 1, false);
    f.game_object().add_component<HeldOnTheGround>();
    seconds(3);
    EXPECT_EQ(f.current, 2);
    EXPECT_NEAR(where(f).x, 2, 1e-3f);
    EXPECT_GT(where(f).z, 0.5f);  // round the corner and on along the second leg
    seconds(2);
    EXPECT_TRUE(f.finished());
    EXPECT_NEAR(where(f).z, 2, 1e-3f);
    EXPECT_NEAR(where(f).y, -0.09f, 1e-3f);  // it never climbs to the path's height on its own
}

TEST_F(PathTest, EmptyWaypointsAreSkippedAndReportedOnce) {
    auto& f = walker({{0, 0, 0}, {4, 0, 0}}, 2, false);
    f.waypoints.insert(f.waypoints.begin() + 1, core::Ref<core::GameObject>());
    f.waypoints.push_back(core::Ref<core::GameObject>());
    seconds(3);
    expect_near(where(f), {4, 0, 0});
    EXPECT_TRUE(f.finished());
    EXPECT_TRUE(t.logged("PathFollower on /Walker: waypoint 1 is empty; it is skipped"));
    EXPECT_FALSE(t.logged("waypoint 3"));
}

TEST_F(PathTest, IsFoundFromAChildAndByName) {
    auto& f = walker({{0, 0, 0}, {4, 0, 0}}, 2, false);
    auto& sensor = f.game_object().create_child("Sensor");
    EXPECT_EQ(paths::follower_of(sensor), &f);
    EXPECT_EQ(paths::follower_of(*points[0]), nullptr);
    const core::TypeInfo* type = t.engine.registry().type_of(f);
    ASSERT_NE(type, nullptr);
    type->find_method("pause")->call(f, {});
    EXPECT_TRUE(f.paused);
    EXPECT_TRUE(type->find_field("waypoints")->set(f, type->find_field("waypoints")->get(f)));
}

}  // namespace
