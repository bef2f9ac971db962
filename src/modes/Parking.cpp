#include "modes/Parking.h"

#include "gameplay/Timer.h"
#include "gameplay/ingamegui.h"
#include "gameplay/scene_access.h"

using gameplay::set_shown;

void Parking::on_enable() {
    instance = core::Ref<Parking>(this);
    for (auto& p : passengers) set_shown(p, false);
    playerCar = core::Ref<core::GameObject>(gameplay::player_bus(engine()));
}

// A zone that appeared before the bus was placed holds no bus, and its entries change nothing.
void Parking::on_trigger_enter(const core::Collision& other) {
    if (!other.other || !other.other->compare_tag("Player") || !playerCar) return;
    gameplay::set_kinematic(playerCar.get(), true);
    if (ingamegui::instance) set_shown(gameplay::entry(ingamegui::instance->disable_obj, 0), false);
    if (Timer::instance) Timer::instance->StartTime += 20.0f;
}
