/*
 * Puts snowingamegui in the registry as a kind of InGamePanels, with its instance, the reset that
 * empties it, and both button handlers by name.
 */
#include "modes/snow_types.h"

#include "gameplay/InGamePanels.h"
#include "modes/snowingamegui.h"
#include "platform/core/registry.h"

void register_snow_types(core::Registry& r) {
    r.add<snowingamegui, InGamePanels>("snowingamegui")
        .instance(&snowingamegui::instance)
        .reset_statics(&snowingamegui::reset_statics)
        .method("next_btn_pressed", &snowingamegui::next_btn_pressed)
        .method("home_btn_pressed", &snowingamegui::home_btn_pressed);
}
