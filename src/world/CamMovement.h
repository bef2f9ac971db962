#pragma once
// Look around with one finger: the view's yaw follows a drag across the screen (the full width turns it
// 180°) and its pitch a drag up or down (the full height, 90° the other way), both measured from where
// the drag began. The pitch is not clamped. With no touch down the view stays as it is.

#include "platform/core/component.h"
#include "platform/core/math.h"

class CamMovement : public core::Component {
public:
    core::Vector3 firstpoint, secondpoint;  // the touch's screen position where the drag began and now (z = 0)
    float xAngle = 0, yAngle = 0;           // yaw and pitch now
    float xAngTemp = 0, yAngTemp = 0;       // yaw and pitch where the drag began

    void start() override;
    void update() override;
};
