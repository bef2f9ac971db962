#pragma once
// A traffic light on a fixed 14 s cycle: green 4 s, yellow 2 s, red 6 s, yellow 2 s. While it shows red
// it sets GameManager1.is_light_red, which the ambient cars and the spinning parts read; every light
// writes that one flag, so lights placed together run in step.

#include "platform/core/component.h"

class trafic_light : public core::Component {
public:
    float lighting_time = 1;  // seconds into the cycle, from 1
    core::Ref<core::GameObject> green_light, yellow_light, red_light;

    void start() override;
    void update() override;
    // A light that stops (its scene goes, or the traffic is hidden) leaves no red behind it; the lights
    // still running set the flag again in their next frame.
    void on_disable() override;

private:
    void show(bool green, bool yellow, bool red);
};
