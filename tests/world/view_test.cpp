// The view controls on their own: drags from touches (and the held mouse on a touch area), the orbit's
// clamp and inertia, the circling camera and the camera switch.

#include <cmath>

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "scenes/ui_kit.h"
#include "support/game_fixture.h"
#include "world/CamMovement.h"
#include "world/CameraChange.h"
#include "world/CameraRotating.h"
#include "world/OrbitMovement.h"
#include "world/Rotate_CharacterByTouch.h"

namespace {

using core::Vector2;
using core::Vector3;

// An empty scene with the input the front-end feeds, on a screen of 1000 x 500 pixels.
struct ViewScene : ::testing::Test {
    testing_support::GameFixture f;
    input::Input input{f.t.log};

    void SetUp() override {
        f.engine().provide<input::Input>(input);
        input.set_screen_size(1000, 500);
        f.t.load([](core::Scene&) {});
    }
    core::Engine& engine() { return f.engine(); }
    // One frame with this frame's input given first, as the window gives it.
    template <class Fn>
    void frame(Fn&& give) {
        input.begin_frame();
        give();
        f.t.frames(1);
    }
    void frame() {
        frame([] {});
    }
};

float yaw_of(const core::Transform& t) {
    const Vector3 nose = t.forward();
    return std::atan2(nose.x, nose.z) * 180.0f / 3.14159265f;
}

TEST(OrbitMovementTest, ClampAngleWrapsOnceEachWayThenClamps) {
    const struct {
        float angle, min, max, expected;
    } cases[] = {
        {-400, -20, 80, -20}, {370, -20, 80, 10}, {100, -20, 80, 80}, {-10, -20, 80, -10},
        {-370, -20, 80, -10}, {730, -20, 80, 80},  // one step only: 730 becomes 370, then 80
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(OrbitMovement::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST_F(ViewScene, CamMovementTurnsByTheDragFromWhereItBegan) {
    auto& cam = engine().create_object("Camera").add_component<CamMovement>();
    frame();  // starts facing ahead

    frame([&] { input.touch_down(0, {400, 250}); });
    frame([&] { input.touch_move(0, {500, 250}); });  // 100 px of 1000 to the right
    EXPECT_FLOAT_EQ(cam.xAngle, 18);
    EXPECT_NEAR(yaw_of(cam.transform()), 18, 1e-3f);
    frame([&] { input.touch_move(0, {500, 375}); });  // then a quarter of the height up: pitch the other way
    EXPECT_FLOAT_EQ(cam.yAngle, -22.5f);
    EXPECT_FLOAT_EQ(cam.xAngle, 18);
    frame([&] { input.touch_up(0, {500, 375}); });

    // A second drag counts from where the first left the view.
    frame([&] { input.touch_down(0, {0, 0}); });
    frame([&] { input.touch_move(0, {-50, 0}); });
    EXPECT_FLOAT_EQ(cam.xAngle, 9);
    EXPECT_FLOAT_EQ(cam.yAngle, -22.5f);

    // With no touch down the view stays.
    frame([&] { input.touch_up(0, {-50, 0}); });
    const core::Quaternion still = cam.transform().rotation();
    frame();
    EXPECT_EQ(cam.transform().rotation(), still);
}

// The orbit camera round a target, dragged with the mouse held on a full-screen touch area.
struct OrbitScene : ViewScene {
    FixedTouchField* field = nullptr;
    OrbitMovement* orbit = nullptr;
    core::GameObject* target = nullptr;

    void SetUp() override {
        ViewScene::SetUp();
        core::GameObject& canvas = scenes::kit::canvas(*engine().active_scene(), "Canvas");
        core::GameObject& area = scenes::kit::fill(canvas, "Touch Area");
        scenes::kit::image(area, core::Color::clear());
        field = &area.add_component<FixedTouchField>();
        target = &engine().create_object("Target");
        target->transform().set_position({10, 0, 10});
        auto& cam = engine().create_object("Orbit");
        orbit = &cam.add_component<OrbitMovement>();
        orbit->target = core::Ref<core::GameObject>(*target);
        orbit->distance = 8;
        frame();
    }
    // The mouse, in the UI's pixels (y down) and the input's (y up) at once.
    void mouse_down(Vector2 ui_at) {
        frame([&] {
            input.set_mouse_position({ui_at.x, 500 - ui_at.y});
            engine().service<ui::EventSystem>().pointer_down(-1, ui_at);
        });
    }
    void mouse_to(Vector2 ui_at) {
        frame([&] { input.set_mouse_position({ui_at.x, 500 - ui_at.y}); });
    }
    void mouse_up(Vector2 ui_at) {
        frame([&] {
            input.set_mouse_position({ui_at.x, 500 - ui_at.y});
            engine().service<ui::EventSystem>().pointer_up(-1, ui_at);
        });
    }
};

TEST_F(OrbitScene, ADragGivesTheYawAVelocityThatDecaysOnceLetGo) {
    EXPECT_EQ(FixedTouchField::instance.get(), field);
    EXPECT_EQ(orbit->transform().position(), (Vector3{10, 0, 2}));  // behind the target, facing +Z

    mouse_down({500, 250});
    EXPECT_TRUE(field->Pressed);
    EXPECT_EQ(field->PointerId, -1);
    const float yaw_before = orbit->rotationYAxis;
    mouse_to({510, 250});  // 10 px right in one frame: 120 x 10 x 0.02 degrees a frame
    EXPECT_EQ(field->TouchDist, (Vector2{10, 0}));
    EXPECT_FLOAT_EQ(orbit->rotationYAxis - yaw_before, 24);
    mouse_up({510, 250});
    EXPECT_FALSE(field->Pressed);
    EXPECT_EQ(field->TouchDist, (Vector2{0, 0}));

    // Let go, it coasts on: the yaw grows while the velocity falls toward 0.
    float yaw = orbit->rotationYAxis, velocity = orbit->GetX();
    EXPECT_GT(velocity, 0);
    for (int i = 0; i < 120; ++i) {
        frame();
        EXPECT_GT(orbit->rotationYAxis, yaw);
        EXPECT_LT(orbit->GetX(), velocity);
        yaw = orbit->rotationYAxis;
        velocity = orbit->GetX();
    }
    EXPECT_LT(velocity, 0.5f);
    // It still circles the target at its distance.
    EXPECT_NEAR((orbit->transform().position() - target->transform().position()).magnitude(), 8, 1e-3f);
}

TEST_F(OrbitScene, ThePitchStaysWithinItsLimits) {
    mouse_down({500, 250});
    mouse_to({500, 400});  // 150 px down: the view tips up past its top
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_FLOAT_EQ(orbit->rotationXAxis, 80);
    mouse_to({500, 0});  // far up: it tips down to its lowest
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_FLOAT_EQ(orbit->rotationXAxis, -20);
    mouse_up({500, 0});
}

TEST_F(OrbitScene, WithoutATargetItStaysWhereItIs) {
    orbit->target.reset();
    orbit->transform().set_position({1, 2, 3});
    mouse_down({500, 250});
    mouse_to({600, 250});
    EXPECT_EQ(orbit->transform().position(), (Vector3{1, 2, 3}));
    // A tag finds one.
    target->set_tag("Player");
    orbit->target_tag = "Player";
    frame();
    EXPECT_EQ(orbit->target.get(), target);
}

TEST_F(ViewScene, CameraRotatingCirclesItsCentreAtItsRadius) {
    auto& centre = engine().create_object("Centre");
    centre.transform().set_position({0, 1, 0});
    auto& cam = engine().create_object("Circling");
    cam.transform().set_position({0, 1, -10});
    auto& rotating = cam.add_component<CameraRotating>();
    rotating.center = core::Ref<core::GameObject>(centre);
    rotating.radius = 4;
    frame();  // starts: put at 4 m from the centre, the way it was, and turns its first frame
    auto bearing = [&] {
        const Vector3 d = cam.transform().position() - centre.transform().position();
        return std::atan2(d.x, d.z) * 180 / 3.14159265f;
    };
    EXPECT_NEAR((cam.transform().position() - centre.transform().position()).magnitude(), 4, 1e-4f);
    EXPECT_NEAR(bearing(), -180 + 80.0f / 60, 1e-2f);

    // 80 degrees a second about the upright line through the centre, at 4 m.
    const float before = bearing();
    for (int i = 0; i < 60; ++i) frame();
    const Vector3 from_centre = cam.transform().position() - centre.transform().position();
    EXPECT_NEAR(from_centre.magnitude(), 4, 1e-3f);
    EXPECT_NEAR(bearing() - before, 80, 0.05f);
    EXPECT_EQ(CameraRotating::currentPos, cam.transform().position());

    // Put further out, it eases in at radiusSpeed.
    cam.transform().set_position(centre.transform().position() + from_centre.normalized() * 6);
    frame();
    EXPECT_NEAR((cam.transform().position() - centre.transform().position()).magnitude(), 6 - 0.5f / 60, 1e-3f);
}

TEST_F(ViewScene, TheCameraSwitchShowsAndHidesItsCameraInTurn) {
    auto& extra = engine().create_object("Extra Camera");
    auto& button = engine().create_object("Camera Button").add_component<CameraChange>();
    button.cam = core::Ref<core::GameObject>(extra);
    frame();
    EXPECT_FALSE(extra.active_self());  // hidden when it starts
    EXPECT_EQ(CameraChange::instance.get(), &button);

    const bool shown_after[] = {true, false, true};
    for (bool shown : shown_after) {
        button.changecamera();
        EXPECT_EQ(extra.active_self(), shown);
    }
}

TEST_F(ViewScene, TheShowPieceTurnsAgainstAHorizontalDrag) {
    auto& piece = engine().create_object("Bus");
    auto& turner = piece.add_component<Rotate_CharacterByTouch>();
    turner.center = core::Ref<core::GameObject>(piece);  // its own pivot: it only turns
    turner.rotationSpeed = 0.5f;
    frame([&] { input.touch_down(0, {100, 100}); });
    EXPECT_NEAR(yaw_of(piece.transform()), 0, 1e-4f);  // a touch that only began turns nothing
    frame([&] { input.touch_move(0, {120, 130}); });   // 20 px right (and up, which counts for nothing)
    EXPECT_NEAR(yaw_of(piece.transform()), -10, 1e-3f);
    frame([&] { input.touch_move(0, {60, 130}); });
    EXPECT_NEAR(yaw_of(piece.transform()), 20, 1e-3f);
    frame([&] { input.touch_up(0, {60, 130}); });
    frame();
    EXPECT_NEAR(yaw_of(piece.transform()), 20, 1e-3f);
}

}  // namespace
