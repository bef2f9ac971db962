/*
 * Gives the zone's speed to the AI driver found on or above an entering body tagged "AI".
 */
#include "modes/AISpeed.h"

#include "platform/core/game_object.h"
#include "platform/vehicle/ai_driver.h"

void AISpeed::on_trigger_enter(const core::Collision& other) {
    core::GameObject* vehicle = other.game_object();
    if (!vehicle || !vehicle->compare_tag("AI")) return;
    if (auto* driver = vehicle->get_component_in_parent<vehicle::AIDriver>()) driver->max_speed = Speed;
}
