/*
 * The volumes act on the tag of whatever enters them and have no handler for leaving, while
 * destroy_auto acts on a timer set in start.
 */
#include "world/triggers.h"

#include "platform/core/engine.h"
#include "platform/core/render_components.h"
#include "platform/ui/animator.h"
#include "world/contact.h"

void triger2::on_trigger_enter(const core::Collision& other) {
    if (!tagged(other, "cube")) return;
    if (myDoor) myDoor->set_bool("OpenDoor", true);
    if (myDoorright) myDoorright->set_bool("OpenDoor", true);
}

void triggercolor::on_trigger_enter(const core::Collision& other) {
    if (tagged(other, "Player") && material) material->color = core::Color{1, 0, 0, 1};
}

void Animationtriger::on_trigger_enter(const core::Collision& other) {
    if (!tagged(other, "Player") || !gate) return;
    // The animator may be disabled until now, so it is enabled before being told to play.
    gate->set_enabled(true);
    gate->play("gate_animation_levl6");
}

// Invoked by name: both strings must match the methods registered for destroy_auto in
// world_types.cpp.
void destroy_auto::start() { invoke(auto_disbale ? "disable_me" : "destroy_me", time); }

void destroy_auto::disable_me() { game_object().set_active(false); }

void destroy_auto::destroy_me() { engine().destroy(game_object()); }
