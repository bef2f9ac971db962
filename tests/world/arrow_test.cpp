// The guide arrow on its own: it turns level toward the object tagged "direction", keeps its height, and
// stays as it is while there is none.

#include <cmath>

#include <gtest/gtest.h>

#include "support/game_fixture.h"
#include "world/ArrowLookUp.h"

namespace {

TEST(ArrowLookUpTest, TurnsLevelTowardTheDirectionAndHoldsStillWithoutOne) {
    testing_support::GameFixture f;
    f.t.load([](core::Scene&) {});
    core::GameObject& arrow = f.engine().create_object("Arrow");
    arrow.transform().set_position({0, 5, 0});
    arrow.add_component<ArrowLookUp>();
    core::GameObject& stop = f.engine().create_object("Stop");
    stop.set_tag("direction");
    stop.transform().set_position({10, 0, -10});  // below and behind to the right

    f.t.frames(1);
    const core::Vector3 nose = arrow.transform().forward();
    EXPECT_NEAR(std::atan2(nose.x, nose.z) * 180 / 3.14159265f, 135, 0.01f);
    EXPECT_NEAR(nose.y, 0, 1e-5f);
    EXPECT_EQ(arrow.transform().position(), (core::Vector3{0, 5, 0}));

    stop.set_active(false);
    const core::Quaternion before = arrow.transform().rotation();
    arrow.transform().set_position({50, 5, 50});
    f.t.frames(1);
    EXPECT_EQ(arrow.transform().rotation(), before);
}

}  // namespace
