#include "modes/snowingamegui.h"

#include <algorithm>

#include "gameplay/scene_access.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "state/Loading.h"
#include "state/game_services.h"

using gameplay::set_shown;

void snowingamegui::on_enable() {
    instance = core::Ref<snowingamegui>(this);
    InGamePanels::on_enable();
}

void snowingamegui::send_report(Report report) {
    if (mode != 3) return;
    const char* key = report == Report::Start ? "M3_LevelStart" : report == Report::Win ? "M3_LevelWin" : "M3_LevelFailed";
    send_gameplay_event(*this, key, prefs(*this).get_int("snow_level"));
}

int snowingamegui::unlock_after(int stored, int won, int last) {
    const int earned = last >= 1 ? std::min(won + 1, last) : won + 1;
    return std::max(stored, earned);
}

// Raising the unlock by one on every press, whatever level was won, would open every level to a
// player who replays level 1; the level after the one won is what the win earns.
void snowingamegui::next_btn_pressed() {
    request_interstitial();
    if (mode == 3)
        if (Loading* l = loading()) {
            l->scen_index = kSnowScene;
            l->is_gamePlay = true;
            l->waitTime = 1;
        }
    const int won = level_played();
    const int last = int(LevelReward.size()) - 1;
    store::Store& s = prefs(*this);
    {
        // The reward, the unlock and the next level reach the store together or not at all.
        store::Transaction progress(s);
        set_value();
        s.set_int("snowunlock_level", unlock_after(level_no, won, last));
        s.set_int("snow_level", won + 1);
        progress.commit();
    }
    off_all_panels();
    click();
    set_shown(loading_panel, true);
}

void snowingamegui::home_btn_pressed() {
    off_all_panels();
    click();
    set_shown(loading_panel, true);
}
