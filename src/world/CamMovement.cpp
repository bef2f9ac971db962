/*
 * Turns a one-finger drag into a rotation. The start of a touch stores its point and the current
 * angles, and each move computes the angles afresh from that pair, so rounding does not build up
 * over a long drag.
 */
#include "world/CamMovement.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

void CamMovement::start() {
    xAngle = yAngle = 0;
    transform().set_rotation(core::Quaternion::euler(0, 0, 0));
}

void CamMovement::update() {
    const input::Input* in = engine().find_service<input::Input>();
    const input::Touch* touch = in ? in->touch(0) : nullptr;
    // Past this line `in` is not null either, since the touch came from it.
    if (!touch) return;
    if (touch->phase == input::TouchPhase::Began) {
        firstpoint = {touch->position.x, touch->position.y, 0};
        xAngTemp = xAngle;
        yAngTemp = yAngle;
    }
    // A touch that begins and moves in one frame reports its beginning; the move counts from the next.
    if (touch->phase == input::TouchPhase::Moved) {
        secondpoint = {touch->position.x, touch->position.y, 0};
        // On a screen 1080 pixels wide, a drag of 540 to the right adds 90 degrees.
        xAngle = xAngTemp + (secondpoint.x - firstpoint.x) * 180.0f / float(in->screen_width());
        yAngle = yAngTemp + (secondpoint.y - firstpoint.y) * -90.0f / float(in->screen_height());
        transform().set_rotation(core::Quaternion::euler(yAngle, xAngle, 0));
    }
}
