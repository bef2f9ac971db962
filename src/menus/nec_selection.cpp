/*
 * Shows the stored panel and hides its own object, either at once or through a delayed call by
 * name after the closing animation.
 */
#include "menus/nec_selection.h"

#include "gameplay/scene_access.h"
#include "platform/ui/animator.h"

void nec_selection::nec_back_pressed() {
    gameplay::set_shown(pre_panel, true);
    game_object().set_active(false);
}

void nec_selection::back_style_pressed() {
    auto* anim = game_object().get_component<ui::Animator>();
    if (!anim) {
        nec_back_pressed();
        return;
    }
    anim->set_bool("back", true);
    // The string must match the registered method name.
    invoke("nec_back_pressed", 1.4f);
}
