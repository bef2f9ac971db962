/*
 * Holds a bus tagged "Player" still where it touched, then fails the level through the in-game
 * panels.
 */
#include "modes/ParkingLevelEnd.h"

#include "gameplay/ingamegui.h"
#include "gameplay/scene_access.h"

void ParkingLevelEnd::on_trigger_enter(const core::Collision& other) {
    core::GameObject* bus = other.game_object();
    if (!bus || !bus->compare_tag("Player")) return;
    gameplay::set_kinematic(bus, true);
    if (ingamegui::instance) ingamegui::instance->fail_game();
}
