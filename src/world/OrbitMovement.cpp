/*
 * Turns pointer movement on a screen area into the motion of an orbiting camera. Pointer events
 * set the pressed state and the starting point in FixedTouchField, whose update leaves the
 * movement of the frame in TouchDist. OrbitMovement reads that through the shared instance in
 * late_update, adds it to its velocities, places the camera and then damps the velocities.
 */
#include "world/OrbitMovement.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"

// --- FixedTouchField -----------------------------------------------------------------------------------

namespace {

// UI events come from the top-left corner, y down; the input's touches and mouse from the bottom-left.
core::Vector2 from_ui(const core::Engine& engine, core::Vector2 ui_position) {
    const input::Input* in = engine.find_service<input::Input>();
    const float height = in ? float(in->screen_height()) : 0.0f;
    return {ui_position.x, height - ui_position.y};
}

}  // namespace

void FixedTouchField::on_pointer_down(const ui::PointerEvent& event) {
    Pressed = true;
    PointerId = event.pointer_id;
    // Starting from the press itself keeps the jump from the last drag's end out of the first
    // difference. On a screen 1920 high, a UI y of 100 is stored as 1820.
    PointerOld = from_ui(engine(), event.position);
}

void FixedTouchField::on_pointer_up(const ui::PointerEvent&) { Pressed = false; }

void FixedTouchField::on_disable() {
    Pressed = false;
    TouchDist = {};
}

core::Vector2 FixedTouchField::pointer_now() const {
    const input::Input* in = engine().find_service<input::Input>();
    // Returning the old point makes the movement zero.
    if (!in) return PointerOld;
    if (PointerId >= 0)
        if (const input::Touch* touch = in->find_touch(PointerId)) return touch->position;
    return in->mouse_position();
}

void FixedTouchField::update() {
    if (!Pressed) {
        TouchDist = {};
        return;
    }
    const core::Vector2 now = pointer_now();
    TouchDist = now - PointerOld;
    PointerOld = now;
}

// --- OrbitMovement -------------------------------------------------------------------------------------

float OrbitMovement::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void OrbitMovement::start() {
    const core::Vector3 angles = transform().euler_angles();
    rotationYAxis = angles.y;
    // Euler angles read from 0 to 360: a view tipped 10° down is a pitch of -10, not 350 (clamped to 80).
    rotationXAxis = angles.x > 180 ? angles.x - 360 : angles.x;
    if (auto* body = game_object().get_component<physics::Body>()) body->freeze_rotation = true;
}

void OrbitMovement::late_update() {
    if (!target && !target_tag.empty())
        if (core::GameObject* found = engine().find_with_tag(target_tag)) target = core::Ref<core::GameObject>(*found);
    // Without a target the velocities stay untouched, and a set tag is searched for again on the
    // next frame.
    if (!target) return;
    if (const FixedTouchField* field = FixedTouchField::instance.get()) {
        // At the default speed, 5 pixels in one frame add 120 * 5 * 0.02 = 12 degrees per frame.
        velocityX += xSpeed * field->TouchDist.x * 0.02f;
        velocityY += ySpeed * field->TouchDist.y * 0.02f;
    }
    rotationYAxis += velocityX;
    // Subtracted, so an upward drag lowers the pitch.
    rotationXAxis -= velocityY;
    rotationXAxis = ClampAngle(rotationXAxis, yMinLimit, yMaxLimit);
    const core::Quaternion turn = core::Quaternion::euler(rotationXAxis, rotationYAxis, 0);
    // The offset is turned together with the view, so the target keeps its place on the screen;
    // with xpos and ypos at 0 it lies straight ahead.
    transform().set_position_and_rotation(target->transform().position() + turn * core::Vector3{xpos, ypos, -distance},
                                          turn);
    // At 60 frames a second and a smoothTime of 2, t is 1/30, so about 3% of the velocity goes
    // each frame. The upper clamp stops a long frame from pushing the velocity past zero and
    // reversing the turn.
    const float t = std::clamp(engine().time().delta_time() * smoothTime, 0.0f, 1.0f);
    velocityX += (0 - velocityX) * t;
    velocityY += (0 - velocityY) * t;
}
