#include "gameplay/ingamegui.h"

#include <string>

#include "ads/hooks/ads_starter.h"
#include "gameplay/GameStarter.h"
#include "gameplay/scene_access.h"
#include "platform/core/engine.h"
#include "platform/ui/graphics.h"
#include "platform/vehicle/controls.h"
#include "state/GameManager1.h"
#include "state/GameManger.h"
#include "state/Loading.h"
#include "state/game_services.h"
#include "world/interactiveSound.h"

using gameplay::entry;
using gameplay::set_shown;

namespace {
// The panels' interstitial (scene id 1 of the ad plan); without a starter the game runs without ads.
void request_interstitial() {
    if (ads_starter::instance) ads_starter::instance->show_intersitial(1);
}
}  // namespace

void ingamegui::on_enable() {
    oncefailed = false;
    instance = core::Ref<ingamegui>(this);
    mode = prefs(*this).get_int("mode");
    if (ads_starter::instance) {
        ads_starter::instance->hide_banner();
        ads_starter::instance->show_banner(1);
    }
}

void ingamegui::start() {
    if (mode == 4) send_gameplay_event(*this, "M1_LevelStart", prefs(*this).get_int("Parking_level"));
    else if (mode == 1) send_gameplay_event(*this, "M1_LevelStart", prefs(*this).get_int("level_no"));
    for (auto& o : disable_obj) set_shown(o, true);
    if (auto* o = engine().find_with_tag("interactiveSound"))
        intrcsound = core::Ref<interactiveSound>(o->get_component<interactiveSound>());
    const int controls = prefs(*this).get_int("controls");
    control_btn_pressed(controls);
    engine().log().info("control no: " + std::to_string(controls));
}

int ingamegui::stored_level() const {
    return prefs(*this).get_int(mode == 4 ? "Parking_level" : "level_no");
}

void ingamegui::send_result(const char* outcome) {
    const int stored_mode = prefs(*this).get_int("mode");
    if (stored_mode == 1) send_gameplay_event(*this, outcome, prefs(*this).get_int("level_no"));
    if (stored_mode == 4) send_gameplay_event(*this, outcome, prefs(*this).get_int("Parking_level"));
}

void ingamegui::click() {
    if (intrcsound) intrcsound->Click();
}

void ingamegui::control_btn_pressed(int no) {
    if (no >= 0 && no <= 2) {
        for (int i = 0; i < 3; ++i) {
            set_shown(entry(control_active, i), i == no);
            set_shown(entry(control_marks, i), i == no);
        }
        prefs(*this).set_int("controls", no);
    }
    control_change(no);
}

void ingamegui::control_change(int temp) {
    auto* settings = engine().find_service<vehicle::ControlSettings>();
    if (!settings) return;
    switch (temp) {
        case 0: settings->set_scheme(vehicle::ControlScheme::TouchButtons); break;
        case 1: settings->set_scheme(vehicle::ControlScheme::SteeringWheel); break;
        case 2: settings->set_scheme(vehicle::ControlScheme::Tilt); break;
        default: break;
    }
}

void ingamegui::show_driving_controls(int mode, bool shown) {
    if (mode == 1 && instance) set_shown(entry(instance->disable_obj, 0), shown);
}

void ingamegui::paused_btn_pressed() {
    GameManager1::is_sound_playing = false;
    click();
    if (GameStarter::instance) set_shown(GameStarter::instance->showLevelno, false);
    set_shown(ingame_panel, false);
    set_shown(pause_panel, true);
    if (auto* bus = gameplay::player_bus(engine()))
        if (auto* sounds = bus->find_child("All Audio Sources")) sounds->set_active(false);
    engine().time().set_time_scale(0);
    request_interstitial();
}

void ingamegui::resume_btn_pressed() {
    click();
    GameManager1::is_sound_playing = true;
    if (auto* bus = gameplay::player_bus(engine()))
        if (auto* sounds = bus->find_child("All Audio Sources")) sounds->set_active(true);
    engine().time().set_time_scale(1);
    set_shown(ingame_panel, true);
    set_shown(pause_panel, false);
}

void ingamegui::control_btn() {
    set_shown(pause_panel, false);
    click();
}

void ingamegui::back_control_btn_pressed() {
    set_shown(pause_panel, true);
    click();
}

void ingamegui::reset_cars() { click(); }

// With the result the drive is over: the bus, its music and a call to the next stop go.
void ingamegui::end_the_drive() {
    if (GameStarter::instance) {
        set_shown(entry(GameStarter::instance->PlayerBGMusic, GameManger::gun_no), false);
        set_shown(GameStarter::instance->callPanel, false);
    }
    if (auto* bus = gameplay::player_bus(engine())) bus->set_active(false);
}

void ingamegui::fail_game() {
    send_result("M1_LevelFailed");
    is_stop = false;
    GameManager1::is_start_game = false;
    set_shown(ingame_panel, false);
    engine().time().set_time_scale(0);
    end_the_drive();
    set_shown(fail_panel, true);
    if (!oncefailed) {
        request_interstitial();
        oncefailed = true;
    }
}

void ingamegui::Win_game() {
    send_result("M1_LevelWin");
    if (!once) return;
    end_the_drive();
    if (GameStarter::instance) set_shown(GameStarter::instance->GameTime, false);
    set_shown(ingame_panel, false);
    set_shown(level_success, true);
    const int level = GameStarter::instance ? GameStarter::instance->level_no : 0;
    if (coins_txt) coins_txt->text = std::to_string(gameplay::value_at(LevelReward, level));
    once = false;
}

void ingamegui::Calculate_score() {
    GameManager1::is_sound_playing = false;
    if (auto* bus = gameplay::player_bus(engine())) player = core::Ref<core::GameObject>(bus);
    if (!once) return;
    if (player) engine().destroy(*player);
    if (GameManger::is_success) {
        set_shown(ingame_panel, false);
        set_shown(level_success, true);
        GameManger::is_success = false;
    } else if (GameManger::is_fail) {
        set_shown(ingame_panel, false);
        set_shown(fail_panel, true);
        GameManger::is_fail = false;
    }
    once = false;
}

void ingamegui::set_value() {
    const int level = GameStarter::instance ? GameStarter::instance->level_no : 0;
    store::Store& s = prefs(*this);
    s.set_int("coins", s.get_int("coins") + gameplay::value_at(LevelReward, level));
    level_no = s.get_int("snowunlock_level");
}

void ingamegui::off_all_panels() {
    for (auto* p : {&ingame_panel, &pause_panel, &fail_panel, &level_success, &loading_panel}) set_shown(*p, false);
}

namespace {
Loading* loading_of(const core::Ref<core::GameObject>& panel) {
    return panel ? panel->get_component<Loading>() : nullptr;
}
}  // namespace

// Steps 1 to 3 of every next button: the loading screen gets the scene of this mode (from the button's
// row: the scene in mode 1, 3 and 4), the reward is paid, the panels close.
int ingamegui::begin_next(int scene_mode1, int scene_mode3, int scene_mode4) {
    request_interstitial();
    const int L = GameStarter::instance ? GameStarter::instance->level_no : 0;
    const int scene = mode == 1 ? scene_mode1 : mode == 3 ? scene_mode3 : mode == 4 ? scene_mode4 : -1;
    if (Loading* l = loading_of(loading_panel); l && scene >= 0) {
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
    if (Loading* l = loading_of(loading_panel)) l->waitTime = 1;
    set_shown(loading_panel, true);
}

void ingamegui::load_through_panel(int scene_index) {
    click();
    if (Loading* l = loading_of(loading_panel)) {
        l->scen_index = scene_index;
        l->is_gamePlay = true;
        l->waitTime = 1;
    }
    set_shown(loading_panel, true);
}

void ingamegui::restart_btn_pressed() { load_through_panel(sceneNo); }

void ingamegui::Parkrestart_btn_pressed() { load_through_panel(2); }

void ingamegui::home_btn_pressed() {
    off_all_panels();
    click();
    set_shown(loading_panel, true);
    engine().load_scene(1);
}

void ingamegui::home1_btn_pressed() { engine().load_scene(1); }

void ingamegui::resume_me() {
    engine().time().set_time_scale(0);
    GameManager1::is_start_game = false;
    set_shown(resume_panel, true);
    set_shown(ingame_panel, false);
}

void ingamegui::ads_vatach_revive() {
    engine().time().set_time_scale(1);
    is_stop = false;
    if (petrol_bar) petrol_bar->set_fill_amount(1);
    if (fill_bar) fill_bar->set_fill_amount(1);
    set_shown(resume_panel, false);
    set_shown(ingame_panel, true);
    GameManager1::is_start_game = true;
}
