// The AI driver: a closed course to its end within a time bound and a speed margin, holding still
// when off (also when copied from a template that way), and bit-identical runs.

#include <cstring>

#include "vehicle_fixture.h"

namespace {

using vehicle_testing::VehicleFixture;

// Eight waypoints round a 90 m x 50 m block, back to where the bus starts.
std::vector<core::Ref<core::GameObject>> make_course(core::Engine& engine) {
    // The bus is made at the origin facing +z, so the first two points lie straight ahead of it
    // and the last one is its own starting place. The finish can therefore be checked against x 0,
    // z 0.
    const core::Vector3 points[] = {{0, 0, 30}, {0, 0, 60}, {45, 0, 90}, {90, 0, 60},
                                    {90, 0, 20}, {60, 0, 0}, {20, 0, -10}, {0, 0, 0}};
    std::vector<core::Ref<core::GameObject>> course;
    for (const core::Vector3& p : points) {
        // The waypoint objects belong to the engine passed in and the vector holds just references
        // to them, so a course goes with the engine it was made in.
        auto& w = engine.create_object("Waypoint");
        w.transform().set_position(p);
        course.emplace_back(w);
    }
    return course;
}

struct AIDriverTest : VehicleFixture {
    // These three initialise in this order, after the base fixture has built the engine and the
    // ground. The bus must come first because car and ai are both taken from it.
    core::GameObject& bus = vehicle_testing::make_bus(t.engine, {0, 0, 0});
    vehicle::Controller& car = *bus.get_component<vehicle::Controller>();
    vehicle::AIDriver& ai = bus.add_component<vehicle::AIDriver>();

    AIDriverTest() {
        // make_bus tags its bus "Player"; this one has no player, so the tag is replaced.
        bus.set_tag("AI");
        ai.waypoints = make_course(t.engine);
    }
};

// Bound: 60 s for about 330 m at 40 km/h at most (the straights alone take about 30 s). Margin: 1 km/h.
TEST_F(AIDriverTest, DrivesTheClosedCourseToItsEndWithinTheBoundAndTheSpeedLimit) {
    ai.max_speed = 40;
    float fastest = 0;
    int step = 0;
    // 60 * 50 steps at 50 a second are the 60 s bound. The loop stops at the finish, so step ends
    // up as the time taken, and a driver that never finishes fails the check below instead of
    // hanging.
    for (; step < 60 * 50 && !ai.finished(); ++step) {
        steps(1);
        fastest = std::max(fastest, car.speed());
    }
    RecordProperty("course_seconds", std::to_string(float(step) / 50.0f));
    RecordProperty("fastest_kmh", std::to_string(fastest));
    EXPECT_TRUE(ai.finished()) << "at waypoint " << ai.current << " after " << step / 50.0f << " s";
    EXPECT_LE(fastest, ai.max_speed + 1.0f);
    EXPECT_GT(fastest, ai.max_speed - 3.0f);  // it did use the straights
    // The bus's own height is used for the target, so the distance is purely horizontal and the
    // ride height does not count.
    EXPECT_LT(core::Vector3::distance(bus.transform().position(), {0, bus.transform().position().y, 0}), ai.reach_distance + 1);
    seconds(5);
    EXPECT_NEAR(car.speed(), 0.0f, 0.3f);  // and it holds there
    EXPECT_EQ(car.wheels_on_ground(), 4);
}

TEST_F(AIDriverTest, ALowerLimitSetOnTheWayIsObeyed) {
    ai.max_speed = 50;
    seconds(4);
    ai.max_speed = 20;
    seconds(5);  // time to brake down
    // The peak is taken from here on, after the braking time, so speeds from the 50 km/h stretch
    // do not count. The bound of 21 is the new limit of 20 plus the 1 km/h margin.
    float fastest = 0;
    for (int i = 0; i < 10 * 50 && !ai.finished(); ++i) {
        steps(1);
        fastest = std::max(fastest, car.speed());
    }
    EXPECT_LE(fastest, 21.0f);
}

TEST_F(AIDriverTest, OffItStandsStillAndSwitchedOffWhileDrivingItStops) {
    ai.set_enabled(false);
    // The bus is made a little above its resting height, so it gets 5 s to settle before the
    // position it must keep is recorded.
    seconds(5);
    const core::Vector3 start = bus.transform().position();
    seconds(5);
    EXPECT_LT(core::Vector3::distance(bus.transform().position(), start), 0.02f);

    ai.set_enabled(true);
    seconds(5);
    // An assertion, because a bus that never got going would pass the stopping checks below
    // without proving anything.
    ASSERT_GT(car.speed(), 20.0f);
    ai.set_enabled(false);
    seconds(6);
    EXPECT_NEAR(car.speed(), 0.0f, 0.2f);
    const core::Vector3 stopped = bus.transform().position();
    seconds(3);
    EXPECT_LT(core::Vector3::distance(bus.transform().position(), stopped), 0.02f);
}

TEST_F(AIDriverTest, ACopyOfATemplateWithTheDriverOffStandsStill) {
    // The template gets the same collider as a make_bus bus, with the driver switched off before
    // the copy is taken, so the off state has to travel with the copy.
    auto& tmpl = t.engine.templates().create("Opponent");
    tmpl.add_component<physics::Body>();
    tmpl.add_component<physics::BoxCollider>().size = {2.5f, 2, 10};
    tmpl.get_component<physics::BoxCollider>()->center = {0, 1.4f, 0};
    tmpl.add_component<vehicle::Controller>();
    auto& driver = tmpl.add_component<vehicle::AIDriver>();
    driver.waypoints = ai.waypoints;
    driver.set_enabled(false);
    // 30 m to the side keeps the copy clear of the fixture's own bus at the origin, and 0.75 is
    // the height make_bus uses.
    auto& copy = t.engine.instantiate(tmpl, {-30, 0.75f, 0}, core::Quaternion::identity());
    auto& copy_ai = *copy.get_component<vehicle::AIDriver>();
    seconds(5);
    EXPECT_LT(std::abs(copy.transform().position().x + 30), 0.05f);
    EXPECT_LT(std::abs(copy.transform().position().z), 0.05f);
    // Switching the copy on shows that it stood still because its driver was off, not because its
    // waypoints or controller were lost in copying.
    copy_ai.set_enabled(true);
    seconds(3);
    EXPECT_GT(copy.get_component<vehicle::Controller>()->speed(), 10.0f);
}

// Two buses on the course (one starting later), 3,000 steps, twice, each in a new engine and world.
std::vector<float> race(std::uint32_t seed) {
    testing_support::TestEngine t(core::EngineConfig{"data", seed});
    t.engine.add_module<physics::World>();
    vehicle_testing::make_ground(t.engine);
    auto course = make_course(t.engine);
    std::vector<core::GameObject*> buses;
    for (int i = 0; i < 2; ++i) {
        // The sideways gap is 6 m between bus centres, and the start along z is drawn from the
        // engine's own random source, so the seed passed to race decides where both begin.
        auto& bus = vehicle_testing::make_bus(t.engine, {-6.0f * float(i), 0, t.engine.random().range(-2.0f, 2.0f)});
        auto& ai = bus.add_component<vehicle::AIDriver>();
        ai.waypoints = course;
        // 3,000 steps are 60 s of driving; looping keeps the buses moving if they get round before
        // that.
        ai.loop = true;
        ai.max_speed = 30 + 10 * float(i);
        buses.push_back(&bus);
    }
    buses[1]->get_component<vehicle::AIDriver>()->set_enabled(false);
    for (int step = 0; step < 3000; ++step) {
        // The second bus sets off after 200 steps, which is 4 s, so switching a driver on in
        // mid-run is part of what must repeat.
        if (step == 200) buses[1]->get_component<vehicle::AIDriver>()->set_enabled(true);
        t.engine.frame(core::Time::kFixedStep);
    }
    std::vector<float> out;
    for (auto* b : buses) {
        const core::Vector3 p = b->transform().position();
        const core::Quaternion q = b->transform().rotation();
        // Eight floats a bus, position, rotation and speed, so 16 in all for the two.
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, b->get_component<vehicle::Controller>()->speed()});
    }
    return out;
}

TEST(AIDeterminism, SameSeedSameInputsGiveBitIdenticalPosesAfter3000Steps) {
    const auto a = race(11);
    const auto b = race(11);
    // The sizes must match before memcmp, which reads a.size() floats from both buffers.
    ASSERT_EQ(a.size(), b.size());
    // The bytes are compared rather than the values, so even 0 against -0, which compare equal as
    // floats, would count as a difference.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
