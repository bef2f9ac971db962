#pragma once
// Turns a show-piece (a bus in the garage) about the vertical axis by horizontal drags: every pixel a
// finger (or the held mouse) moves to the right turns it rotationSpeed degrees the other way round.
// It first looks at `center`; a centre at the piece's own place leaves it facing as it was.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/input/input.h"

class Rotate_CharacterByTouch : public core::Component {
public:
    core::Ref<core::GameObject> center;
    float rotationSpeed = 1;         // degrees per pixel
    input::Touch touch;              // the last touch read
    core::Quaternion rotationY;      // the last yaw step

    void update() override;
};
