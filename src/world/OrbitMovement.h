#pragma once
// An orbit camera round a target, turned by drags on a screen area (FixedTouchField): a drag gives the
// yaw and pitch a velocity in degrees per frame, which decays once the finger lets go, so the view
// coasts to a stop. The pitch stays within [yMinLimit, yMaxLimit]; the yaw is free.

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/button.h"

// A screen area that reports a pointer's movement while it is pressed there. TouchDist and PointerOld are
// in screen pixels from the bottom-left corner, y up, as the input's touches are (a drag upwards is +y).
class FixedTouchField : public core::Component, public ui::PointerHandler {
public:
    static inline core::Ref<FixedTouchField> instance;

    core::Vector2 TouchDist;   // the pointer's movement since the previous frame; (0, 0) when not pressed
    core::Vector2 PointerOld;  // where the pointer was in the previous frame
    int PointerId = 0;         // the finger's id; negative for the mouse
    bool Pressed = false;

    void on_enable() override { instance = core::Ref<FixedTouchField>(this); }
    // A press that ends while the area is hidden is never reported to it: hidden, it lets go.
    void on_disable() override;
    void update() override;

    void on_pointer_down(const ui::PointerEvent& event) override;
    void on_pointer_up(const ui::PointerEvent& event) override;

    static void reset_statics() { instance.reset(); }

private:
    core::Vector2 pointer_now() const;
};

class OrbitMovement : public core::Component {
public:
    static inline core::Ref<OrbitMovement> instance;

    core::Ref<core::GameObject> target;  // the point orbited
    std::string target_tag;               // with no target, the first active object with this tag
    float distance = 5;                   // behind the target along the view direction
    float xSpeed = 120;                   // yaw gain per pixel of horizontal drag (times 0.02)
    float ySpeed = 120;                   // pitch gain per pixel of vertical drag (times 0.02)
    float yMinLimit = -20, yMaxLimit = 80;
    float smoothTime = 2;                 // decay rate of the velocities
    float rotationYAxis = 0, rotationXAxis = 0;  // yaw and pitch now
    float velocityX = 0, velocityY = 0;          // degrees per frame
    float xpos = 0, ypos = 0;                    // the camera's sideways and vertical offset in view space

    // Wraps an angle below -360 by +360 and one above 360 by -360 (one step each), then clamps it.
    static float ClampAngle(float angle, float min, float max);
    float GetX() const { return velocityX; }

    void on_enable() override { instance = core::Ref<OrbitMovement>(this); }
    void start() override;
    void late_update() override;

    static void reset_statics() { instance.reset(); }
};
