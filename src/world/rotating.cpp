#include "world/rotating.h"

#include "platform/core/engine.h"
#include "state/GameManager1.h"

void rotating::update() {
    if (GameManager1::is_light_red) return;
    transform().rotate({xAngle, yAngle, zAngle}, is_self ? core::Space::Self : core::Space::World);
}

void rotating::on_enable() {
    if (!is_tyre_off) return;
    x = xAngle;
    y = yAngle;
    z = zAngle;
    invoke("off_me", wait_time);
}

void rotating::off_me() {
    if (is_tyre_off) xAngle = yAngle = zAngle = 0;
}

// A stop still to come is called off too: hidden before it, the part would otherwise come back standing.
void rotating::on_disable() {
    if (!is_tyre_off) return;
    cancel_invoke("off_me");
    xAngle = x;
    yAngle = y;
    zAngle = z;
}
