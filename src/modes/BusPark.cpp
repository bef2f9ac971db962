/*
 * Shows the pick-point view when a body tagged "cube" enters, and hides it on every exit.
 */
#include "modes/BusPark.h"

#include "gameplay/scene_access.h"

void BusPark::on_trigger_enter(const core::Collision& other) {
    if (other.other && other.other->compare_tag("cube")) gameplay::set_shown(PickPointcamera, true);
}

void BusPark::on_trigger_exit(const core::Collision& /*other*/) { gameplay::set_shown(PickPointcamera, false); }
