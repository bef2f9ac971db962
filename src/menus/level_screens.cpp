/*
 * Draws the level grids and moves between their pages. Each screen's on_enable publishes the
 * screen through its static instance, reads its own unlock value from the store and passes it with
 * its totel_level to the shared show_locks. The arrow handlers build their page changes from the
 * shared slide and show_page helpers, while Next and Previous run the separate carousel, whose
 * state is selected.
 */
#include "menus/level_screens.h"

#include <algorithm>

#include "gameplay/scene_access.h"
#include "platform/ui/animator.h"
#include "state/game_services.h"

using gameplay::entry;
using gameplay::set_shown;

void level_screen::show_locks(int unlock_value, int totel_level) {
    temp = unlock_value;
    // The longer list sets the limit, so a level that has only one of its two looks is still
    // handled. With totel_level 21 and 16 elements in the longer list, last is 15. The size is
    // made an int before the subtraction, so two empty lists give -1 and the loop does not run.
    const int last = std::min(totel_level, int(std::max(unlocked_level.size(), locked_level.size()))) - 1;
    for (int k = 1; k <= last; ++k) {
        const auto open = entry(unlocked_level, k);
        if (k > temp) {
            set_shown(open, false);
            set_shown(entry(locked_level, k), true);
            continue;
        }
        set_shown(open, true);
        set_shown(entry(locked_level, k), false);
        // Only the level equal to the unlock value is animated. A value beyond last, such as 25
        // where last is 20, opens every level and starts no animation here.
        if (k == temp && open)
            if (auto* anim = open->get_component<ui::Animator>()) {
                anim->set_enabled(true);
                anim->set_bool("active", true);
            }
    }
}

void level_screen::slide(int i, std::string_view parameter, bool value) const {
    if (const auto page = entry(levelsPanel, i))
        if (auto* anim = page->get_component<ui::Animator>()) anim->set_bool(parameter, value);
}

void level_screen::slide_forward() const {
    slide(0, "panel1reset", false);
    slide(1, "panel2reset", false);
    slide(0, "panel1", true);
    slide(1, "panel2", true);
}

// Writes the opposite of each bool that slide_forward sets, so a change to the parameters of one
// has to be made in the other.
void level_screen::slide_back() const {
    slide(0, "panel1reset", true);
    slide(1, "panel2reset", true);
    slide(0, "panel1", false);
    slide(1, "panel2", false);
}

void level_screen::show_page(int i, bool shown) const { set_shown(entry(Levelpanels, i), shown); }

void level_screen::left1() const {
    slide_back();
    show_page(1, true);
    show_page(2, false);
}

void level_screen::show_only_gun(int i) const {
    for (int k = 0; k < 3; ++k) set_shown(entry(guns, k), k == i);
}

// `selected` is the page the next press of the same arrow shows: from the start Next shows page 1, then
// page 2 (the right arrow goes); Previous from there shows page 1, then page 0 (the left arrow goes).
void level_screen::Next() {
    if (selected == 2) {
        set_shown(rightBtn, false);
        set_shown(leftBtn, true);
    } else if (selected == 0) {
        selected = 1;
        set_shown(leftBtn, true);
    } else if (selected == 1) {
        set_shown(leftBtn, true);
    }
    if (selected > 2) return;
    show_only_gun(selected);
    // Resting at 2 makes further presses show page 2 again instead of running past the last page.
    if (selected != 2) ++selected;
}

void level_screen::Previous() {
    const bool known = selected >= 0 && selected <= 2;
    // A position resting at 2 is stepped down before anything is shown, so this press shows page 1
    // and leaves selected at 0 for the next one.
    if (selected == 2) selected = 1;
    if (known) {
        set_shown(rightBtn, true);
        if (selected == 0) set_shown(leftBtn, false);
    }
    if (selected < 0) return;
    show_only_gun(selected);
    if (selected != 0) --selected;
}

// --- the five screens ----------------------------------------------------------------------------------

void level_selection::on_enable() {
    instance = core::Ref<level_selection>(this);
    show_locks(prefs(*this).get_int("unlock_level"), totel_level);
}

void level_selection::right_btn_Pressed() {
    show_page(0, false);
    show_page(1, true);
}

void level_selection::left_btn_Pressed() {
    show_page(1, false);
    show_page(2, false);
    show_page(0, true);
}

void level_selection::right1_btn_Pressed() {
    show_page(2, true);
    show_page(1, false);
}

// A different handler from right1_btn_Pressed, whose name differs only in the case of one letter:
// that one goes from page 1 to page 2, this one from page 0 to page 1 with a slide.
void level_selection::right1_btn_pressed() {
    show_page(0, false);
    show_page(1, true);
    slide(1, "panel2", true);
}

// Both values are static and so outlive the component; this returns them to their starting state.
void level_selection::reset_statics() {
    instance.reset();
    totel_level = 20;
}

void parkinglevelselection::on_enable() {
    instance = core::Ref<parkinglevelselection>(this);
    show_locks(prefs(*this).get_int("unlock_level"), totel_level);
}

void parkinglevelselection::left1_btn_Pressed() { left1(); }

void parkinglevelselection::reset_statics() {
    instance.reset();
    totel_level = 21;
}

void parkinglevelselection2::on_enable() {
    instance = core::Ref<parkinglevelselection2>(this);
    show_locks(prefs(*this).get_int("Parking_level_mode2"), totel_level);
}

void parkinglevelselection2::right_btn_Pressed() {
    slide_forward();
    show_page(1, true);
}

// This screen's arrows leave the visibility of page 0 alone, so going back only has to switch off
// the other two pages.
void parkinglevelselection2::left_btn_Pressed() {
    slide_back();
    show_page(1, false);
    show_page(2, false);
}

// From the second page to the third.
void parkinglevelselection2::right1_btn_Pressed() {
    slide(0, "panel1reset", false);
    slide(1, "panel2reset", false);
    // The middle page now takes the outgoing part, "panel1", and the third page the incoming one,
    // "panel2".
    slide(1, "panel1", true);
    slide(2, "panel2", true);
    // Has to come after the clearing of the same bool above, as the last value written, true, is
    // the one that stands.
    slide(1, "panel2reset", true);
    show_page(2, true);
    show_page(1, false);
}

void parkinglevelselection2::left1_btn_Pressed() { left1(); }

void parkinglevelselection2::reset_statics() {
    instance.reset();
    totel_level = 26;
}

void snowlevel_selection::on_enable() {
    instance = core::Ref<snowlevel_selection>(this);
    const store::Store& s = prefs(*this);
    // The last pick may be lower than the highest open level: with 9 kept apart and 4 picked, the
    // larger value keeps levels 1 to 9 open.
    show_locks(std::max(s.get_int("Parking_level"), s.get_int(kParkingUnlockKey)), totel_level);
}

void snowlevel_selection::right_btn_Pressed() { slide_forward(); }

void snowlevel_selection::left_btn_Pressed() { slide_back(); }

void snowlevel_selection::reset_statics() {
    instance.reset();
    totel_level = 16;
}

void snowlevel_selection2::on_enable() {
    instance = core::Ref<snowlevel_selection2>(this);
    show_locks(prefs(*this).get_int("snowunlock_level"), totel_level);
}

void snowlevel_selection2::right_btn_Pressed() { slide_forward(); }

void snowlevel_selection2::left_btn_Pressed() { slide_back(); }

void snowlevel_selection2::reset_statics() {
    instance.reset();
    totel_level = 16;
}
