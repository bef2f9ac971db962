// Axes, Euler order and the local/world views of the transform.

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace {

using core::Quaternion;
using core::Vector3;

void expect_near(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(RotationTest, AxesAndTurnDirections) {
    struct Case {
        Vector3 euler;
        Vector3 forward;  // where +Z ends up
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}},    // a right turn about up
        {{0, -90, 0}, {-1, 0, 0}},
        {{90, 0, 0}, {0, -1, 0}},   // pitching down
        {{0, 0, 90}, {0, 0, 1}},    // roll leaves forward alone
        {{0, 180, 0}, {0, 0, -1}},
    };
    for (const auto& c : cases) expect_near(Quaternion::euler(c.euler) * Vector3::forward(), c.forward);
}

TEST(RotationTest, EulerTurnsAboutZThenXThenY) {
    const Vector3 e{30, 40, 50};
    const Quaternion composed = Quaternion::angle_axis(e.y, Vector3::up()) *
                                Quaternion::angle_axis(e.x, Vector3::right()) *
                                Quaternion::angle_axis(e.z, Vector3::forward());
    const Vector3 v{0.3f, -0.7f, 0.2f};
    expect_near(Quaternion::euler(e) * v, composed * v);
}

TEST(RotationTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 90, 0}, {45, 270, 180}, {80, 10, 5}, {300, 200, 100}};
    for (const auto& e : cases) {
        const Quaternion q = Quaternion::euler(e);
        const Quaternion back = Quaternion::euler(q.euler_angles());
        for (Vector3 v : {Vector3::forward(), Vector3::up(), Vector3::right()}) expect_near(q * v, back * v);
        const Vector3 angles = q.euler_angles();
        for (float a : {angles.x, angles.y, angles.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
}

TEST(TransformTest, LocalAndWorldUnderARotatedScaledParent) {
    testing_support::TestEngine t;
    auto& parent = t.engine.create_object("P");
    parent.transform().set_position({10, 0, 0});
    parent.transform().set_euler_angles({0, 90, 0});
    parent.transform().set_local_scale({2, 2, 2});
    auto& child = parent.create_child("C");
    child.transform().set_local_position({0, 0, 1});
    expect_near(child.transform().position(), {12, 0, 0});
    expect_near(child.transform().forward(), {1, 0, 0});

    child.transform().set_position({10, 0, -4});
    expect_near(child.transform().local_position(), {2, 0, 0});
    expect_near(parent.transform().inverse_transform_point({12, 0, 0}), {0, 0, 1});

    // Moving under another parent keeps the world pose.
    auto& other = t.engine.create_object("O");
    other.transform().set_position({-5, 1, 0});
    child.set_parent(&other);
    expect_near(child.transform().position(), {10, 0, -4});
    EXPECT_EQ(child.parent(), &other);
    EXPECT_EQ(parent.children().size(), 0u);
}

TEST(TransformTest, RotateAboutOwnOrWorldAxesAndAboutAPoint) {
    testing_support::TestEngine t;
    auto& o = t.engine.create_object("O");
    o.transform().set_euler_angles({0, 90, 0});
    o.transform().rotate({90, 0, 0}, core::Space::Self);  // pitch about its own right axis
    expect_near(o.transform().forward(), {0, -1, 0});

    auto& w = t.engine.create_object("W");
    w.transform().set_euler_angles({0, 90, 0});
    w.transform().rotate({90, 0, 0}, core::Space::World);  // about the world's +X
    expect_near(w.transform().forward(), {1, 0, 0});
    expect_near(w.transform().up(), {0, 0, 1});

    auto& r = t.engine.create_object("R");
    r.transform().set_position({1, 0, 0});
    r.transform().rotate_around({0, 0, 0}, Vector3::up(), 90);
    expect_near(r.transform().position(), {0, 0, -1});
    expect_near(r.transform().forward(), {1, 0, 0});

    auto& l = t.engine.create_object("L");
    l.transform().look_at({0, 0, -10});
    expect_near(l.transform().forward(), {0, 0, -1});
    expect_near(l.transform().up(), {0, 1, 0});
}

}  // namespace
