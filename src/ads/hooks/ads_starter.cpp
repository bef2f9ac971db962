#include "ads/hooks/ads_starter.h"

#include "platform/core/engine.h"
#include "platform/store/store.h"

namespace {

// While "adslock" is nonzero the hooks ask for nothing; no part of the game writes it.
bool ads_unlocked(const core::Component& c) {
    auto* prefs = c.engine().find_service<store::Store>();
    return !prefs || prefs->get_int("adslock") == 0;
}

}  // namespace

void ads_starter::on_enable() {
    instance = core::Ref<ads_starter>(this);
    engine().keep_across_loads(game_object());
    invoke("inilization", 0.2f);
}

void ads_starter::inilization() {}

void ads_starter::show_intersitial(int /*index*/) {
    if (!ads_unlocked(*this)) return;
}

void ads_starter::show_banner(int /*index*/) {
    if (!ads_unlocked(*this)) return;
}

void ads_starter::hide_banner() {
    if (!ads_unlocked(*this)) return;
}
