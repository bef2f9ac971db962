/*
 * Switches the in-game panels and makes the changes that go with them: time scale, sound flag,
 * control scheme and advertisement requests. A derived controller supplies send_report and its
 * instance, through which of_mode lets a level reach the panels of its mode. A result comes in by
 * Win_game or fail_game, which report it, put the drive away and show their panel; set_value is
 * the separate step that pays the coins. The flag once, shared with Calculate_score, lets one
 * success through, while oncefailed limits the advertisement and not the fail panel.
 */
#include "gameplay/InGamePanels.h"

#include <string>

#include "ads/hooks/ads_starter.h"
#include "gameplay/GameStarter.h"
#include "gameplay/LevelHandle.h"
#include "gameplay/ingamegui.h"
#include "gameplay/passangercontroller.h"
#include "gameplay/scene_access.h"
#include "modes/snowingamegui.h"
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

InGamePanels* InGamePanels::of_mode(int mode) {
    if (mode == 1 || mode == 4) return ingamegui::instance.get();
    if (mode == 3) return snowingamegui::instance.get();
    return nullptr;
}

// Mode 4 gets through only for showing: (4, false) returns at the test, (4, true) goes on, and
// mode 2 returns either way.
void InGamePanels::show_driving_controls(int mode, bool shown) {
    // A parking level's stop hides nothing itself, but its stop zone does: the boarding that lets the
    // bus go gives the controls back, or a player on the on-screen controls could never drive on.
    if (mode != 1 && mode != 3 && !(mode == 4 && shown)) return;
    if (InGamePanels* panels = of_mode(mode)) set_shown(entry(panels->disable_obj, 0), shown);
}

void InGamePanels::request_interstitial() {
    if (ads_starter::instance) ads_starter::instance->show_intersitial(1);
}

void InGamePanels::on_enable() {
    oncefailed = false;
    mode = prefs(*this).get_int("mode");
    if (ads_starter::instance) {
        ads_starter::instance->hide_banner();
        ads_starter::instance->show_banner(1);
    }
}

void InGamePanels::start() {
    send_report(Report::Start);
    for (auto& o : disable_obj) set_shown(o, true);
    if (auto* o = engine().find_with_tag("interactiveSound"))
        intrcsound = core::Ref<interactiveSound>(o->get_component<interactiveSound>());
    const int controls = prefs(*this).get_int("controls");
    // Takes the button's own path, so that the marks, the active layout and the vehicle scheme
    // follow the stored number together.
    control_btn_pressed(controls);
    engine().log().info("control no: " + std::to_string(controls));
}

int InGamePanels::level_played() const { return GameStarter::instance ? GameStarter::instance->level_no : 0; }

void InGamePanels::click() {
    if (intrcsound) intrcsound->Click();
}

// With no = 1, slot 1 of both lists is shown, slots 0 and 2 are hidden and 1 is stored. A number
// outside 0 to 2 changes neither marks nor store, and control_change ignores it too.
void InGamePanels::control_btn_pressed(int no) {
    if (no >= 0 && no <= 2) {
        for (int i = 0; i < 3; ++i) {
            set_shown(entry(control_active, i), i == no);
            set_shown(entry(control_marks, i), i == no);
        }
        prefs(*this).set_int("controls", no);
    }
    control_change(no);
}

void InGamePanels::control_change(int temp) {
    auto* settings = engine().find_service<vehicle::ControlSettings>();
    if (!settings) return;
    switch (temp) {
        case 0: settings->set_scheme(vehicle::ControlScheme::TouchButtons); break;
        case 1: settings->set_scheme(vehicle::ControlScheme::SteeringWheel); break;
        case 2: settings->set_scheme(vehicle::ControlScheme::Tilt); break;
        default: break;
    }
}

void InGamePanels::paused_btn_pressed() {
    GameManager1::is_sound_playing = false;
    click();
    if (GameStarter::instance) set_shown(GameStarter::instance->showLevelno, false);
    set_shown(ingame_panel, false);
    set_shown(pause_panel, true);
    // The sounds are found by the child's name, which resume_btn_pressed must use as well to
    // switch the same object back on.
    if (auto* bus = gameplay::player_bus(engine()))
        if (auto* sounds = bus->find_child("All Audio Sources")) sounds->set_active(false);
    engine().time().set_time_scale(0);
    request_interstitial();
}

void InGamePanels::resume_btn_pressed() {
    click();
    GameManager1::is_sound_playing = true;
    if (auto* bus = gameplay::player_bus(engine()))
        if (auto* sounds = bus->find_child("All Audio Sources")) sounds->set_active(true);
    engine().time().set_time_scale(1);
    set_shown(ingame_panel, true);
    set_shown(pause_panel, false);
}

// The game stays paused meanwhile: the time scale of 0 is not touched here or in
// back_control_btn_pressed.
void InGamePanels::control_btn() {
    set_shown(pause_panel, false);
    click();
}

void InGamePanels::back_control_btn_pressed() {
    set_shown(pause_panel, true);
    click();
}

void InGamePanels::reset_cars() { click(); }

// With the result the drive is over: the bus, its music, its guide arrow and a call to the next stop go.
void InGamePanels::end_the_drive() {
    // This has to be the slot that GameStarter::start switched on. Both come from gun_no, so a
    // change of it during the drive would leave the music playing.
    if (GameStarter::instance) set_shown(entry(GameStarter::instance->PlayerBGMusic, GameManger::gun_no), false);
    passangercontroller::answer_call();
    if (LevelHandle::instance) LevelHandle::instance->hide_arrows();
    if (auto* bus = gameplay::player_bus(engine())) bus->set_active(false);
}

void InGamePanels::fail_game() {
    send_report(Report::Fail);
    is_stop = false;
    GameManager1::is_start_game = false;
    set_shown(ingame_panel, false);
    engine().time().set_time_scale(0);
    end_the_drive();
    set_shown(fail_panel, true);
    // A second failure in the same scene shows the panel again without another advertisement.
    if (!oncefailed) {
        request_interstitial();
        oncefailed = true;
    }
}

// Sent on every call (the route's end and a finish point may both report); the panel shows once.
void InGamePanels::Win_game() {
    send_report(Report::Win);
    // Calculate_score spends this flag too, after which a call here only sends the report.
    if (!once) return;
    end_the_drive();
    if (GameStarter::instance) set_shown(GameStarter::instance->GameTime, false);
    set_shown(ingame_panel, false);
    set_shown(level_success, true);
    // Only the label is set; set_value adds the same LevelReward entry to the stored coins.
    if (coins_txt) coins_txt->text = std::to_string(gameplay::value_at(LevelReward, level_played()));
    once = false;
}

// Success is tested first, and only the flag acted on is cleared. The flag once is spent even when
// neither was set, so a later Win_game shows no panel.
void InGamePanels::Calculate_score() {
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

// Adds on each call: 200 coins and a reward of 50 give 250, then 300 if it is called again, so one
// win calls for one call.
void InGamePanels::set_value() {
    store::Store& s = prefs(*this);
    s.set_int("coins", s.get_int("coins") + gameplay::value_at(LevelReward, level_played()));
    level_no = s.get_int("snowunlock_level");
}

void InGamePanels::off_all_panels() {
    for (auto* p : {&ingame_panel, &pause_panel, &fail_panel, &level_success, &loading_panel}) set_shown(*p, false);
}

Loading* InGamePanels::loading() const { return loading_panel ? loading_panel->get_component<Loading>() : nullptr; }

void InGamePanels::load_through_panel(int scene_index) {
    click();
    // Filled in before the panel is shown, so that Loading has its scene and wait when it becomes
    // active.
    if (Loading* l = loading()) {
        l->scen_index = scene_index;
        l->is_gamePlay = true;
        l->waitTime = 1;
    }
    set_shown(loading_panel, true);
}

void InGamePanels::restart_btn_pressed() { load_through_panel(sceneNo); }

void InGamePanels::resume_me() {
    engine().time().set_time_scale(0);
    GameManager1::is_start_game = false;
    set_shown(resume_panel, true);
    set_shown(ingame_panel, false);
}

// Reverses resume_me and fills both bars. It does not reverse end_the_drive, so after fail_game
// the bus, music and arrows stay hidden.
void InGamePanels::ads_vatach_revive() {
    engine().time().set_time_scale(1);
    is_stop = false;
    if (petrol_bar) petrol_bar->set_fill_amount(1);
    if (fill_bar) fill_bar->set_fill_amount(1);
    set_shown(resume_panel, false);
    set_shown(ingame_panel, true);
    GameManager1::is_start_game = true;
}
