#pragma once
// A part that spins (a wheel, a fan): every frame it turns by fixed angles, about its own axes or the
// world's, and stands still while the traffic lights show red. With is_tyre_off it stops for good
// wait_time seconds after it became active, and turns again the next time it is shown.

#include <optional>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/math.h"

class rotating : public core::Component {
public:
    float xAngle = 0, yAngle = 0, zAngle = 0;  // degrees a frame
    bool is_self = false;
    bool is_tyre_off = false;
    float wait_time = 0;   // seconds (scaled) before a tyre stops
    float x = 0, y = 0, z = 0;  // the angles saved while a tyre is stopped

    void update() override;
    void on_enable() override;
    void on_disable() override;
    void off_me();

private:
    std::optional<std::pair<core::Vector3, core::Quaternion>> turn_;  // the angles and their turn
};
