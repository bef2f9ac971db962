#pragma once
// A camera that circles a centre on its own: it turns about the line through `center` along `axis` at
// rotationSpeed degrees a second (scaled time), and eases to `radius` from the centre at radiusSpeed.

#include "platform/core/component.h"
#include "platform/core/math.h"

class CameraRotating : public core::Component {
public:
    static inline core::Vector3 currentPos;  // the position after the last update

    core::Ref<core::GameObject> center;
    core::Vector3 axis = core::Vector3::up();
    float radius = 2;
    float radiusSpeed = 0.5f;    // metres per second
    float rotationSpeed = 80;    // degrees per second
    core::Vector3 desiredPosition;

    void start() override;
    void update() override;

    static void reset_statics() { currentPos = {}; }
};
