/*
 * Adds up game time while the race HUD is shown and writes it to the label.
 */
#include "modes/RaceClock.h"

#include <cstdio>

#include "gameplay/scene_access.h"
#include "modes/RaceModeUI.h"
#include "platform/core/engine.h"
#include "platform/ui/graphics.h"

void RaceClock::update() {
    if (!stopped && RaceModeUI::instance && gameplay::is_shown(RaceModeUI::instance->ingame_panel))
        seconds += engine().time().delta_time();
    if (!label) return;
    // Tenths are cut, not rounded: 83.47 s gives 834, shown as 1:23.4.
    const int tenths = int(seconds * 10);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    label->text = text;
}
