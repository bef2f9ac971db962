/*
 * Each frame adds the frame's time to lighting_time, picks the phase from the sum, lights the
 * matching lamp through show and writes the shared red flag to agree with it.
 */
#include "world/trafic_light.h"

#include "platform/core/engine.h"
#include "state/GameManager1.h"

void trafic_light::show(bool green, bool yellow, bool red) {
    if (green_light) green_light->set_active(green);
    if (yellow_light) yellow_light->set_active(yellow);
    if (red_light) red_light->set_active(red);
}

void trafic_light::start() { show(true, false, false); }

void trafic_light::update() {
    lighting_time += engine().time().delta_time();
    const float t = lighting_time;
    if (t <= 5) {
        show(true, false, false);
        GameManager1::is_light_red = false;
    } else if (t <= 7) {
        show(false, true, false);
        GameManager1::is_light_red = false;
    } else if (t <= 13) {
        show(false, false, true);
        GameManager1::is_light_red = true;
    } else if (t <= 15) {
        show(false, true, false);
        GameManager1::is_light_red = false;
    } else {
        show(true, false, false);
        // The cycle restarts at 1, not 0, so this green lasts from 1 to 5, 4 s like the first.
        // What ran past 15 is dropped: 15.02 also becomes 1.
        lighting_time = 1;
    }
}

void trafic_light::on_disable() { GameManager1::is_light_red = false; }
