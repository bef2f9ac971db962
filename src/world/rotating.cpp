#include "world/rotating.h"

#include "platform/core/engine.h"
#include "state/GameManager1.h"

// As Transform::rotate does it, with the turn made once while the angles stay: a street has dozens of
// wheels, and the sines and cosines of the same angles every frame were most of their cost.
void rotating::update() {
    if (GameManager1::is_light_red) return;
    const core::Vector3 angles{xAngle, yAngle, zAngle};
    if (!turn_ || turn_->first != angles) turn_ = {angles, core::Quaternion::euler(angles)};
    core::Transform& t = transform();
    if (is_self) t.set_local_rotation(t.local_rotation() * turn_->second);
    else t.set_rotation(turn_->second * t.rotation());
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
