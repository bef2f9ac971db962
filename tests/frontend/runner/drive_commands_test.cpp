// drive-to: the bus put down inside a target's volume, upright and at rest, so that the next physics step
// reports its entry; a target or a bus that is not there is a failed expectation.

#include <gtest/gtest.h>

#include <sstream>

#include "frontend/runner/module_commands.h"
#include "frontend/runner/runner.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/world.h"
#include "support/test_engine.h"

namespace {

// Records the name of whatever enters the trigger on the same object, in order, so a test can tell
// no entry, one entry and a repeated one apart. A contact without an object is kept as "?".
struct Entries : core::Component {
    std::vector<std::string> seen;
    void on_trigger_enter(const core::Collision& c) override { seen.push_back(c.other ? c.other->name() : "?"); }
};

// Puts a moving bus and a tilted stop into a small physics scene, then lets a one-line script move
// the bus. SetUp registers the physics and Entries types before the load that creates them, and
// keeps plain pointers to the bus and to the stop's recorder, which belong to the scene. The tests
// then read the bus's pose and speed and the recorder's list.
struct DriveToTest : ::testing::Test {
    testing_support::TestEngine t;
    std::ostringstream out;
    frontend::Runner runner{t.engine, out};
    core::GameObject* bus = nullptr;
    Entries* stop = nullptr;

    void SetUp() override {
        t.engine.add_module<physics::World>();
        physics::register_physics_types(t.engine.registry());
        t.engine.registry().add<Entries>("Entries");
        frontend::add_drive_commands(runner);
        t.load([this](core::Scene& s) {
            auto& b = s.create("Bus");
            b.set_tag("Player");
            b.transform().set_position({0, 0, -50});
            auto& body = b.add_component<physics::Body>();
            // The scene has no ground. With gravity on, the bus would pick up speed in the frames
            // after drive-to and miss the 1e-3 limit on its velocity.
            body.use_gravity = false;
            b.add_component<physics::BoxCollider>().size = {2.5f, 3, 11};
            bus = &b;
            auto& point = s.create("Stop");
            // Pitched by 10 degrees and turned by 90: the heading is along +x, and the pitch is
            // there so that a plain copy of the stop's rotation would fail the upright check.
            point.transform().set_position_and_rotation({20, 0, 30}, core::Quaternion::euler(10, 90, 0));
            auto& volume = point.add_component<physics::BoxCollider>();
            volume.is_trigger = true;
            volume.size = {4, 4, 8};
            stop = &point.add_component<Entries>();
        });
        t.frames(3);
        // The bus has to be moving when the script runs, or the check that it ends at rest would
        // prove nothing. Three frames at 12 m/s leave it far from the stop.
        bus->get_component<physics::Body>()->set_velocity({0, 0, 12});
        t.frames(3);
    }

    int run(const std::string& script) { return runner.run(script, "drive.busscript").exit_code(); }
};

TEST_F(DriveToTest, PutsTheBusAtTheTargetUprightAndAtRestSoTheNextStepReportsTheEntry) {
    ASSERT_EQ(run("drive-to /Stop\n"), 0) << out.str();
    // The command moves the bus but reports no entry itself; that is left to the physics step.
    EXPECT_TRUE(stop->seen.empty());
    t.frames(2);  // one physics step at least
    EXPECT_EQ(stop->seen, std::vector<std::string>{"Bus"});
    const core::Transform& at = bus->transform();
    EXPECT_LT(core::Vector3::distance(at.position(), {20, 0, 30}), 1e-3f);
    EXPECT_LT(core::Vector3::distance(at.forward(), {1, 0, 0}), 1e-3f);  // the stop's heading, not its tilt
    EXPECT_LT(core::Vector3::distance(at.up(), {0, 1, 0}), 1e-3f);
    EXPECT_LT(bus->get_component<physics::Body>()->velocity().magnitude(), 1e-3f);
}

TEST_F(DriveToTest, AMissingTargetOrBusIsAFailedExpectation) {
    EXPECT_EQ(run("drive-to /Nowhere\n"), 1);
    EXPECT_NE(out.str().find("drive.busscript:1: expected the bus driven to /Nowhere, got no object at /Nowhere"),
              std::string::npos)
        << out.str();
    // An inactive bus is not found by its tag, so this stands for a scene without one while /Stop
    // still exists.
    bus->set_active(false);
    out.str("");
    EXPECT_EQ(run("drive-to /Stop\n"), 1);
    EXPECT_NE(out.str().find("got no active object tagged Player"), std::string::npos) << out.str();
    EXPECT_EQ(run("drive-to\n"), 2);  // a script error: the target is missing
}

}  // namespace
