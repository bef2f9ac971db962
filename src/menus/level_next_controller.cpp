/*
 * Chooses the opening page by dividing the stored unlock level by the levels per page, then lets
 * two buttons step count round the pages. Each change hides all pages before show reveals the one
 * at count and sets the animator's two direction bools as opposites.
 */
#include "menus/level_next_controller.h"

#include <cmath>

#include "gameplay/scene_access.h"
#include "menus/menu_click.h"
#include "platform/ui/animator.h"
#include "state/game_services.h"

using gameplay::set_shown;

void level_next_controller::active_panel() {
    count = 1;
    temp = prefs(*this).get_int("unlock_level");
    value = level_in_panel != 0 ? float(temp) / float(level_in_panel) : 0.0f;
    for (auto& page : Panels) set_shown(page, false);
    // count becomes 1 + i for the interval that holds value. With 10 levels a page, level 25 gives
    // 2.5, so i is 2 and page 3 opens; level 10 gives exactly 1 and stays on page 1.
    for (int i = 0; i <= int(Panels.size()); ++i)
        if (float(i) < value && value <= float(i + 1)) count += i;
    // An unlock value past the last page opens the last page.
    const int last = int(Panels.size()) - 1;
    if (last >= 1 && (count > last || value > float(last))) count = last;
    show(true);
}

void level_next_controller::show(bool forward) {
    const auto page = gameplay::entry(Panels, count);
    set_shown(page, true);
    if (page)
        if (auto* anim = page->get_component<ui::Animator>()) {
            anim->set_bool("prev", !forward);
            anim->set_bool("next", forward);
        }
}

void level_next_controller::next_btn() {
    for (auto& page : Panels) set_shown(page, false);
    if (++count == int(Panels.size())) count = 1;
    show(true);
    menu_click(*this);
}

void level_next_controller::pre_btn() {
    for (auto& page : Panels) set_shown(page, false);
    const bool was_first = count == 1;
    --count;
    if (was_first || count < 0) count = int(Panels.size()) - 1;
    show(false);
    menu_click(*this);
}
