/*
 * Loads a scene behind a progress bar, and decides on the first screen whether to ask for consent
 * or go on to the loading panel. Loading begins its work in start, either at once or through a
 * routine that holds the new scene back until the bar is full. The consent side keeps its answers
 * in the stored preferences.
 */
#include "state/Loading.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/animator.h"
#include "platform/ui/graphics.h"
#include "state/game_services.h"

void Loading::start() {
    if (fill_bar) fill_bar->set_fill_amount(0);
    // The bar advances by delta_time, so a time scale left at 0, as GameManger::win does, would
    // keep it from filling.
    engine().time().set_time_scale(1);
    if (is_gamePlay) {
        load_scens(scen_index);
        return;
    }
    start_routine(load_scen(scen_index));
}

void Loading::load_scens(int /*n*/) {
    operation = engine().load_scene_async(scen_index);
    operation->allow_activation = true;
}

core::Routine Loading::load_scen(int /*n*/) {
    operation = engine().load_scene_async(scen_index);
    operation->allow_activation = false;
    // A bar that never fills would hold the game on this screen for good: without a bar, or with a
    // wait of 0 s or less, the bar counts as full at once.
    if (waitTime <= 0)
        engine().log().warning(services::cat("Loading: waitTime ", waitTime, " is not positive; loading at once"));
    while (!operation->done()) {
        if (fill_bar && waitTime > 0 && fill_bar->fill_amount() != 1.0f) {
            // With waitTime 3, a frame of 0.02 s adds about 0.0067, so the bar takes about 150
            // frames. The exact test against 1 above needs set_fill_amount to cap the amount at 1.
            fill_bar->set_fill_amount(fill_bar->fill_amount() + (1.0f / waitTime) * engine().time().delta_time());
            if (prctage_txt) prctage_txt->text = std::to_string(int(fill_bar->fill_amount() * 100.0f)) + " %";
        } else {
            // Reached on the frame after the bar fills, so the full bar gets a frame on screen
            // first.
            operation->allow_activation = true;
        }
        co_await core::next_frame();
    }
}

void preloading::on_enable() {
    if (prefs(*this).get_int("Privacy") == 1) {
        start_loading();
        if (gdpr_panel) gdpr_panel->set_active(false);
    } else {
        set_gpr_playerPref();
        check_panel();
    }
}

void preloading::check_panel() {
    const bool ask = prefs(*this).get_int("GDPR_CONSENT") == 1;
    if (gdpr_panel) gdpr_panel->set_active(ask);
    if (loading_panel) loading_panel->set_active(!ask);
}

void preloading::set_gpr_playerPref() {
    // Written only when the key is missing, and before check_panel reads it, so a first start
    // shows the consent panel and a stored value is kept.
    if (!prefs(*this).has_key("GDPR_CONSENT")) prefs(*this).set_int("GDPR_CONSENT", 1);
}

void preloading::gdpr_btn_yes_no(int n) {
    store::Store& s = prefs(*this);
    if (n == 1) {
        s.set_int("GDPR_CONSENT", 1);
        s.set_int("Privacy", 1);
    } else if (n == 0) {
        s.set_int("GDPR_CONSENT", 0);
        s.set_int("Privacy", 1);
    }
    start_loading();
    s.set_int("GDPR_CONSENT", 1);
}

// A visible consent panel with an animator gets 1.4 s to play its way out before loading() swaps
// the panels; otherwise they are swapped at once.
void preloading::start_loading() {
    ui::Animator* anim = gdpr_panel && gdpr_panel->active_in_hierarchy() ? gdpr_panel->get_component<ui::Animator>() : nullptr;
    if (anim) {
        anim->set_bool("back", true);
        invoke("loading", 1.4f);
    } else {
        if (gdpr_panel) gdpr_panel->set_active(false);
        if (loading_panel) loading_panel->set_active(true);
    }
}

void preloading::loading() {
    if (gdpr_panel) gdpr_panel->set_active(false);
    if (loading_panel) loading_panel->set_active(true);
}
