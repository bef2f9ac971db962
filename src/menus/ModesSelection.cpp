/*
 * Keeps the highlighted and plain images of the mode buttons in step with the stored "mode",
 * swapping the two images of a position together. modeBtnImages rereads the store on each call, so
 * a new mode must be stored before it is called. on_enable makes the panel reachable through
 * instance.
 */
#include "menus/ModesSelection.h"

#include "gameplay/scene_access.h"
#include "platform/ui/button.h"
#include "state/game_services.h"

using gameplay::entry;
using gameplay::set_shown;

void ModesSelection::on_enable() { instance = core::Ref<ModesSelection>(this); }

void ModesSelection::awake() {
    for (auto& image : selectedImages) set_shown(image, false);
    if (prefs(*this).get_int("race_level") >= kSnowOpensAtRace) {
        if (auto snow = entry(unselectedImages, 3))
            if (auto* button = snow->get_component<ui::Button>()) button->interactable = true;
        set_shown(LockImage, false);
    }
}

void ModesSelection::plain(int position) {
    set_shown(entry(selectedImages, position), false);
    set_shown(entry(unselectedImages, position), true);
}

void ModesSelection::highlighted(int position) {
    set_shown(entry(selectedImages, position), true);
    set_shown(entry(unselectedImages, position), false);
}

void ModesSelection::modeBtnImages() {
    // A stored value outside 1 to 4 leaves the images as they are.
    const int mode = prefs(*this).get_int("mode");
    if (mode >= 1 && mode <= 3) {
        for (int position = 1; position <= 4; ++position)
            if (position == mode) highlighted(position);
            else plain(position);
    } else if (mode == 4) {
        // Mode 4 lies outside this loop's range, so its highlight is lit separately.
        for (int position = 1; position <= 4; ++position) plain(position);
        set_shown(entry(selectedImages, 5), true);
    }
}

void ModesSelection::back_appmode_button() { set_shown(modelevelsbutton, true); }
