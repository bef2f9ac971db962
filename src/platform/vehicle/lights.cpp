/*
 * Shows or hides two lists of objects to match two flags: the setters apply a change at once, and
 * late_update catches flags written directly by comparing them with the values applied last.
 */
#include "platform/vehicle/lights.h"

#include "platform/core/game_object.h"

namespace vehicle {

void Lights::set_low_beam(bool on) {
    low_beam_on = on;
    apply();
}

void Lights::set_high_beam(bool on) {
    high_beam_on = on;
    apply();
}

void Lights::lights_on() {
    low_beam_on = high_beam_on = true;
    apply();
}

void Lights::lights_off() {
    low_beam_on = high_beam_on = false;
    apply();
}

void Lights::late_update() {
    if (!applied_ || low_beam_on != shown_low_ || high_beam_on != shown_high_) apply();
}

void Lights::apply() {
    for (auto& o : low_beam)
        if (o) o->set_active(low_beam_on);
    for (auto& o : high_beam)
        if (o) o->set_active(high_beam_on);
    // Remembered so that late_update leaves the objects alone while the flags stand still.
    shown_low_ = low_beam_on;
    shown_high_ = high_beam_on;
    applied_ = true;
}

}  // namespace vehicle
