/*
 * Puts a bus panel in its locked look, then switches it to the unlocked one if the store records
 * gun_no as owned.
 */
#include "menus/gun.h"

#include "gameplay/scene_access.h"
#include "menus/bus_ownership.h"
#include "state/game_services.h"

using gameplay::set_shown;

void gun::awake() {
    set_shown(locked_panel, true);
    set_shown(unlock_panel, false);
    active_panel();
}

void gun::active_panel() {
    temp = prefs(*this).get_int("gun_no");
    if (!bus_owned(prefs(*this), gun_no)) return;
    set_shown(locked_panel, false);
    set_shown(unlock_panel, true);
}
