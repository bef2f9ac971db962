#include "gameplay/ingamegui.h"

#include "gameplay/scene_access.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "state/Loading.h"
#include "state/game_services.h"

using gameplay::set_shown;

void ingamegui::on_enable() {
    instance = core::Ref<ingamegui>(this);
    InGamePanels::on_enable();
}

// "M1_LevelStart", "M1_LevelWin", "M1_LevelFailed" with the level of the stored mode: "level_no" in
// mode 1, "Parking_level" in mode 4; nothing in other modes.
void ingamegui::send_report(Report report) {
    const char* key = report == Report::Start ? "M1_LevelStart" : report == Report::Win ? "M1_LevelWin" : "M1_LevelFailed";
    const int stored_mode = prefs(*this).get_int("mode");
    if (stored_mode == 1) send_gameplay_event(*this, key, prefs(*this).get_int("level_no"));
    if (stored_mode == 4) send_gameplay_event(*this, key, prefs(*this).get_int("Parking_level"));
}

// Steps 1 to 3 of every next button: the loading screen gets the scene of this mode (from the button's
// row: the scene in mode 1, 3 and 4), the reward is paid, the panels close.
int ingamegui::begin_next(int scene_mode1, int scene_mode3, int scene_mode4) {
    request_interstitial();
    const int L = level_played();
    const int scene = mode == 1 ? scene_mode1 : mode == 3 ? scene_mode3 : mode == 4 ? scene_mode4 : -1;
    if (Loading* l = loading(); l && scene >= 0) {
        l->scen_index = scene;
        l->is_gamePlay = true;
        l->waitTime = 1;
    }
    set_value();
    off_all_panels();
    click();
    return L;
}

// Each next button writes the reward, the next level and the unlock in one store transaction.
void ingamegui::next_park_level() {
    store::Store& s = prefs(*this);
    store::Transaction progress(s);
    const int L = begin_next(2, 4, 2);
    if (L >= s.get_int("unlock_level")) s.set_int("unlock_level", L + 1);
    s.set_int("level_no", L + 1);
    progress.commit();
    set_shown(loading_panel, true);
}

void ingamegui::next_btn_pressed() {
    store::Transaction progress(prefs(*this));
    const int L = begin_next(3, 4, 3);
    prefs(*this).set_int("Parking_level", L + 1);
    progress.commit();
    set_shown(loading_panel, true);
}

void ingamegui::next_park2_level() {
    store::Store& s = prefs(*this);
    store::Transaction progress(s);
    const int L = begin_next(3, 4, 2);
    s.set_int("snowunlock_level", level_no + 1);
    s.set_int("snow_level", L + 1);
    progress.commit();
    if (Loading* l = loading()) l->waitTime = 1;
    set_shown(loading_panel, true);
}

void ingamegui::Parkrestart_btn_pressed() { load_through_panel(2); }

void ingamegui::home_btn_pressed() {
    off_all_panels();
    click();
    set_shown(loading_panel, true);
    engine().load_scene(1);
}

void ingamegui::home1_btn_pressed() { engine().load_scene(1); }
