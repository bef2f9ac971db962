// Axes, Euler order and the local/world views of the transform.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>

#include <glm/glm.hpp>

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

// A heading alone (no turn about x or z) is made the short way; it must be, bit for bit, the three
// turns put together, and a -0 about x or z, which is not the identity to the bit, goes the long way.
TEST(RotationTest, AHeadingAloneIsBitForBitTheThreeTurns) {
    auto bits = [](Quaternion q) {
        return std::array{std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y),
                          std::bit_cast<std::uint32_t>(q.z), std::bit_cast<std::uint32_t>(q.w)};
    };
    for (float x : {0.0f, -0.0f, 10.0f})
        for (float y : {0.0f, -0.0f, 90.0f, -37.5f, 180.0f, 1e-30f, 725.0f, std::nanf("")})
            for (float z : {0.0f, -0.0f}) {
                const Quaternion turns = Quaternion::angle_axis(y, Vector3::up()) *
                                         Quaternion::angle_axis(x, Vector3::right()) *
                                         Quaternion::angle_axis(z, Vector3::forward());
                EXPECT_EQ(bits(Quaternion::euler({x, y, z})), bits(turns)) << x << " " << y << " " << z;
            }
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

// Under a parent that does not move, points go to and from its space without the turn's sums; they must
// come out bit for bit as the sums give them: zeros of either sign, tiny, huge and non-finite coordinates,
// under a still root, a still child of it, and a parent that stands at -0 (which is not still, bit for bit).
TEST(TransformTest, UnderAStillParentPointsComeOutBitForBitAsTheSums) {
    testing_support::TestEngine t;
    auto& root = t.engine.create_object("Root");
    auto& mid = root.create_child("Mid");
    auto& off = t.engine.create_object("Off");
    off.transform().set_local_position({-0.0f, 0, 0});
    const float inf = std::numeric_limits<float>::infinity();
    const float values[] = {1.5f, -2.25f, 0.0f, -0.0f, 1e-40f, -3e38f, inf, -inf, std::nanf("")};
    auto bits = [](Vector3 v) {
        return std::array{std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
                          std::bit_cast<std::uint32_t>(v.z)};
    };
    for (core::GameObject* parent : {&root, &mid, &off}) {
        core::Transform& leaf = parent->create_child("Leaf").transform();
        const core::Transform& up = parent->transform();
        for (float x : values)
            for (float y : values)
                for (float z : values) {
                    const Vector3 v{x, y, z};
                    leaf.set_local_position(v);
                    const Vector3 world = up.position() + up.rotation() * v.scaled(up.lossy_scale());
                    EXPECT_EQ(bits(leaf.position()), bits(world)) << parent->name() << " " << v;
                    leaf.set_position(v);
                    const Vector3 s = up.lossy_scale();
                    const Vector3 u = up.rotation().inverse() * (v - up.position());
                    EXPECT_EQ(bits(leaf.local_position()), bits({u.x / s.x, u.y / s.y, u.z / s.z}))
                        << parent->name() << " " << v;
                }
    }
}

// The world views are kept between moves: each move above a leaf must reach it. The leaf is read after
// every move and checked against its parents' locals put together afresh.
TEST(TransformTest, KeptWorldViewsFollowEveryMoveAbove) {
    testing_support::TestEngine t;
    auto& root = t.engine.create_object("Root");
    auto& mid = root.create_child("Mid");
    auto& leaf = mid.create_child("Leaf");
    auto& other = t.engine.create_object("Other");
    leaf.transform().set_local_position({1, 2, 3});
    other.transform().set_position({0, 5, 0});

    auto expected_matrix = [](const core::GameObject& o) {
        glm::mat4 m(1.0f);
        for (const core::GameObject* at = &o; at; at = at->parent()) m = at->transform().local_matrix() * m;
        return m;
    };
    struct Move {
        const char* name;
        std::function<void()> apply;
    };
    const Move moves[] = {
        {"root moves", [&] { root.transform().set_position({4, 0, 0}); }},
        {"mid turns", [&] { mid.transform().set_local_euler_angles({0, 90, 0}); }},
        {"root grows", [&] { root.transform().set_local_scale({2, 2, 2}); }},
        {"root turns about a point", [&] { root.transform().rotate_around({0, 0, 0}, {0, 1, 0}, 30); }},
        {"mid moves under another, keeping its pose", [&] { mid.set_parent(&other); }},
        {"other moves", [&] { other.transform().translate({0, 0, 2}); }},
        {"mid moves back, taking its place there", [&] { mid.set_parent(&root, false); }},
        {"leaf moves itself", [&] { leaf.transform().set_position({0, 0, 0}); }},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        (void)leaf.transform().position(), (void)leaf.transform().local_to_world();  // kept from before the move
        m.apply();
        const glm::mat4 want = expected_matrix(leaf);
        const glm::mat4& got = leaf.transform().local_to_world();
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(got[c][r], want[c][r], 1e-4f);
        expect_near(leaf.transform().position(), {want[3][0], want[3][1], want[3][2]});
        expect_near(leaf.transform().forward(), Vector3::from(glm::normalize(glm::vec3(want[2]))));
    }
}

// Counts what it is told; reads the pose when told, as a follower that wants every move does.
struct Follower final : core::TransformWatcher {
    core::Transform* watched = nullptr;
    bool reads = true;
    int told = 0;
    void transform_moved() override {
        ++told;
        if (reads) (void)watched->position();
    }
};

TEST(TransformTest, AWatcherIsToldOfEveryMoveOfItsTransformOrOneAbove) {
    testing_support::TestEngine t;
    auto& root = t.engine.create_object("Root");
    auto& mid = root.create_child("Mid");
    auto& leaf = mid.create_child("Leaf");
    auto& sibling = mid.create_child("Sibling");
    auto& other = t.engine.create_object("Other");
    Follower follower;
    follower.watched = &leaf.transform();
    leaf.transform().watch(follower);
    (void)leaf.transform().position();

    struct Move {
        const char* name;
        std::function<void()> apply;
    };
    const Move moves[] = {
        {"leaf moves", [&] { leaf.transform().set_local_position({1, 0, 0}); }},
        {"leaf is set where it is", [&] { leaf.transform().set_position(leaf.transform().position()); }},
        {"root turns", [&] { root.transform().rotate({0, 30, 0}); }},
        {"mid grows", [&] { mid.transform().set_local_scale({2, 2, 2}); }},
        {"a sibling moves", [&] { sibling.transform().set_local_position({0, 1, 0}); }},
        {"mid moves under another", [&] { mid.set_parent(&other); }},
        {"the new parent moves", [&] { other.transform().translate({0, 0, 2}); }},
        {"the old parent moves", [&] { root.transform().translate({0, 0, 2}); }},
        {"leaf moves under the root, keeping its pose", [&] { leaf.set_parent(&root); }},
        {"the root moves while inactive", [&] {
             root.set_active(false);
             root.transform().translate({1, 0, 0});
         }},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        const std::uint64_t version = leaf.transform().version();
        const int told = follower.told;
        m.apply();
        EXPECT_EQ(follower.told > told, leaf.transform().version() != version);
    }

    // One that does not read the pose is told once, until it reads it.
    follower.reads = false;
    const int told = follower.told;
    root.transform().translate({1, 0, 0});
    root.transform().translate({1, 0, 0});
    leaf.transform().set_local_position({0, 0, 0});
    EXPECT_EQ(follower.told, told + 1);
    (void)leaf.transform().rotation();
    root.transform().translate({1, 0, 0});
    EXPECT_EQ(follower.told, told + 2);

    leaf.transform().unwatch(follower);
    (void)leaf.transform().position();
    leaf.transform().set_local_position({5, 0, 0});
    EXPECT_EQ(follower.told, told + 2);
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
