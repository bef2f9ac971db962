/*
 * Leaves the revive panel for either the in-game panel or the fail panel by switching objects on
 * and off, with this object switched off last.
 */
#include "ads/hooks/riveve_ads.h"

#include "platform/core/engine.h"
#include "platform/ui/graphics.h"

void riveve_ads::start() {
    if (ingame_panel) ingame_panel->set_active(false);
    if (fail_panel) fail_panel->set_active(false);
}

void riveve_ads::revive_again() {
    engine().time().set_time_scale(1);
    if (ingame_panel) ingame_panel->set_active(true);
    if (fail_panel) fail_panel->set_active(false);
    game_object().set_active(false);
}

core::Routine riveve_ads::load_scen() {
    if (fill_bar && fill_bar->fill_amount() != 1.0f) {
        // Adds the frame's share of waitTime: with 3 s and a frame of 0.02 s the bar grows by
        // about 0.0067.
        fill_bar->set_fill_amount(fill_bar->fill_amount() + (1.0f / waitTime) * engine().time().delta_time());
    } else {
        if (ingame_panel) ingame_panel->set_active(false);
        if (fail_panel) fail_panel->set_active(true);
        game_object().set_active(false);
    }
    co_await core::next_frame();
}
