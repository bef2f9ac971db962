/*
 * Runs the main menu by switching panels on and off, from the main panel through the bus and mode
 * choices to a level list and the loading panel. on_enable fills in missing stored values and
 * copies some into static game state, and start sets the opening view. Choices travel through the
 * preference store: the mode and level buttons write their keys, and PlayBtn_Pressed reads the
 * store to pick a scene. Delayed steps are given to invoke as method names in strings, so renaming
 * such a method means changing its string too.
 */
#include "menus/mainManu.h"

#include <algorithm>

#include "ads/hooks/ads_starter.h"
#include "gameplay/scene_access.h"
#include "menus/ModesSelection.h"
#include "menus/bus_ownership.h"
#include "menus/menu_click.h"
#include "menus/level_screens.h"
#include "menus/weaponSelection.h"
#include "platform/core/engine.h"
#include "platform/services/app/app.h"
#include "platform/ui/animator.h"
#include "platform/ui/graphics.h"
#include "state/GameManager1.h"
#include "state/GameManger.h"
#include "state/Loading.h"
#include "state/game_services.h"
#include "world/interactiveSound.h"

using gameplay::set_shown;

namespace {

// A missing panel and a panel without an animator both give null, so callers have one result to
// test.
ui::Animator* animator_of(const core::Ref<core::GameObject>& panel) {
    return panel ? panel->get_component<ui::Animator>() : nullptr;
}

// Does nothing when no app service is found, so callers need no check of their own.
void open_link(const core::Component& c, const std::string& link) {
    if (auto* app = c.engine().find_service<services::App>()) app->open_url(link);
}

}  // namespace

void mainManu::on_enable() {
    first_run_values();
    if (ads_starter::instance) {
        ads_starter::instance->hide_banner();
        ads_starter::instance->show_banner(0);
    }
    // The flag reads 0 until Profile::ChooseBtn_pressed stores 1, so the name panel keeps
    // appearing until a name has been confirmed.
    set_shown(UserNamePanel, prefs(*this).get_int("openusername_Panel") == 0);
}

// Near the end the order matters: the ownership records are written before bus_owned is asked. A
// store with "gun_no" 5 and no records first gets records for buses 1 to 5, and only then does the
// check succeed and set GameManger::gun_no to 5.
void mainManu::first_run_values() {
    store::Store& s = prefs(*this);
    // One transaction: on a first start the whole table reaches the file at once.
    store::Transaction defaults(s);
    // Writes only a key that is absent and returns whether it did, so a caller can set matching
    // static state for a fresh value and leave it alone for a kept one.
    auto int_default = [&](const char* key, int value) {
        if (s.has_key(key)) return false;
        s.set_int(key, value);
        return true;
    };
    int_default("coins", 100);
    int_default("mode", 1);
    int_default("race_level", 1);
    int_default("controls", 1);
    int_default("airstrike", 20);
    if (int_default("gun_no", 1)) GameManger::gun_no = 1;
    // One absent key of the four is enough to set level_no to 1.
    for (const char* key : {"unlock_level", "snowunlock_level", "Parking_level", "Parking_level_mode2"})
        if (int_default(key, 1)) GameManager1::level_no = 1;
    if (!s.has_key("Sound")) {
        s.set_float("Sound", 1.0f);
        GameManager1::sound_value = 1;
        GameManager1::is_sound_playing = true;
    } else {
        GameManager1::sound_value = s.get_float("Sound");
    }
    if (!s.has_key("Music")) {
        s.set_float("Music", 1.0f);
        GameManager1::music_value = 1;
    } else {
        GameManager1::music_value = s.get_float("Music");
    }
    // Progress from before buses had records of their own: every bus up to the stored one was paid for.
    first_ownership_records(s);
    // The bus chosen in the garage is the one to drive, in this run and after a restart.
    if (bus_owned(s, s.get_int("gun_no"))) GameManger::gun_no = s.get_int("gun_no");
    defaults.commit();
}

void mainManu::start() {
    instance = core::Ref<mainManu>(this);
    // The play buttons start hidden; store_picked_level shows the one that belongs to the picked
    // level.
    set_shown(playBtn, false);
    set_shown(ParkPlayBtn, false);
    set_shown(snowplayBtn, false);
    // invoke counts game time, so with a time scale left at 0 the menu's delayed steps would not
    // come.
    engine().time().set_time_scale(1);
    set_shown(main_panel, true);
    set_shown(garage, false);
    // The bars show the stored levels; opening the menu never changes them.
    if (soundfillbar) soundfillbar->set_fill_amount(prefs(*this).get_float("Sound"));
    if (musicfillbar) musicfillbar->set_fill_amount(prefs(*this).get_float("Music"));
    engine().log().info("menu: main panel shown");
}

void mainManu::click() { menu_click(*this); }

void mainManu::interstitial() {
    if (ads_starter::instance) ads_starter::instance->show_intersitial(0);
}

// --- the path ------------------------------------------------------------------------------------------

void mainManu::play_btn_pressed() {
    set_shown(players, true);
    // Garage and garage are two separate members that differ only in case; this step hides the
    // first and shows the second.
    set_shown(Garage, false);
    set_shown(main_panel, false);
    set_shown(weapon_panel, true);
    set_shown(garage, true);
    interstitial();
    click();
}

void mainManu::back_weapon_selection() {
    set_shown(players, false);
    set_shown(Garage, true);
    set_shown(mainMenu_envirn, true);
    set_shown(weapon_panel, false);
    set_shown(main_panel, true);
    click();
}

void mainManu::weapon_play_btn_pressed() {
    // The shown bus is the one to drive, as with the garage's own way on.
    if (weaponSelection::instance) weaponSelection::instance->setValues();
    set_shown(players, false);
    set_shown(mode_Panel, true);
    set_shown(weapon_panel, false);
    click();
    set_shown(Garage, false);
}

void mainManu::mode_back_btn_pressed() {
    set_shown(players, true);
    set_shown(mode_Panel, false);
    set_shown(weapon_panel, true);
    set_shown(Garage, true);
    click();
}

// Makes the same panel changes as mode_back_btn_pressed, whose name differs only in case, but
// first calls active_gun on the weapon selection if there is one.
void mainManu::Mode_Back_btn_Pressed() {
    if (weaponSelection::instance) weaponSelection::instance->active_gun();
    click();
    set_shown(Garage, true);
    set_shown(mode_Panel, false);
    set_shown(weapon_panel, true);
    set_shown(players, true);
}

void mainManu::Mode_Btn_Pressed(int no) {
    click();
    // Has to be stored before modeBtnImages runs, because that method takes the mode from the
    // store and not from an argument.
    prefs(*this).set_int("mode", no);
    interstitial();
    const char* opener = nullptr;
    switch (prefs(*this).get_int("mode")) {
        case 1: opener = "openParkingLevelSelection"; break;
        case 2: opener = "openRacingScene"; break;
        case 3: opener = "openSnowLevelSelection"; break;
        case 4: opener = "openParkingLevel2Selection"; break;
        // A number outside 1 to 4 has been stored by now, but changes no highlight and opens no
        // panel.
        default: return;
    }
    if (ModesSelection::instance) ModesSelection::instance->modeBtnImages();
    invoke(opener, 0.5f);
}

void mainManu::openLevelSelection() {
    set_shown(mode_Panel, false);
    set_shown(level_panel, true);
}

void mainManu::openParkingLevelSelection() {
    set_shown(mode_Panel, false);
    set_shown(ParkingLevels, true);
}

void mainManu::openSnowLevelSelection() {
    set_shown(mode_Panel, false);
    set_shown(snowlevel_panel, true);
}

void mainManu::openParkingLevel2Selection() {
    set_shown(mode_Panel, false);
    set_shown(ParkingLevels2, true);
}

// Unlike the level-list openers, this one leaves mode_Panel as it is.
void mainManu::openRacingScene() { set_shown(lMode, true); }

void mainManu::openmainmenu() { set_shown(main_panel, true); }

// The common part of the four level buttons. glow is null when the level screen has no instance;
// the level is then still stored and the play button shown. Element j glows when j equals the
// level, so picking 3 lights element 3 and turns the others off.
void mainManu::store_picked_level(const char* key, int no, const std::vector<core::Ref<core::GameObject>>* glow,
                                  const core::Ref<core::GameObject>& play_button) {
    prefs(*this).set_int(key, no);
    const int picked = prefs(*this).get_int(key);
    if (glow)
        for (std::size_t j = 0; j < glow->size(); ++j) set_shown((*glow)[j], int(j) == picked);
    set_shown(play_button, true);
}

void mainManu::level_btn_pressed(int no) {
    store_picked_level("level_no", no, level_selection::instance ? &level_selection::instance->glowImage : nullptr,
                       playBtn);
}

void mainManu::parkinglevel_btn_pressed(int no) {
    store_picked_level("level_no", no,
                       parkinglevelselection::instance ? &parkinglevelselection::instance->glowImage : nullptr,
                       ParkPlayBtn);
}

void mainManu::MediumDrivinglevel_btn_pressed(int no) {
    // "Parking_level" is both the level to play and the highest one open: before a lower pick replaces
    // it, the highest is kept under a key of its own, so replaying a level locks nothing again.
    store::Store& s = prefs(*this);
    store::Transaction pick(s);
    // Must run before the pick is stored, while "Parking_level" still holds the old value. With 9
    // there and nothing kept, picking 4 keeps max(0, 9) = 9; picking 6 afterwards keeps max(9, 4)
    // = 9.
    s.set_int(kParkingUnlockKey, std::max(s.get_int(kParkingUnlockKey), s.get_int("Parking_level")));
    store_picked_level("Parking_level", no,
                       snowlevel_selection::instance ? &snowlevel_selection::instance->glowImage : nullptr, playBtn);
    pick.commit();
}

void mainManu::Hardlevel_btn_pressed(int no) {
    // "snow_level" holds only the pick. The locks of this screen come from "snowunlock_level", so
    // a lower pick cannot close a level and no separate maximum is needed.
    store_picked_level("snow_level", no,
                       snowlevel_selection2::instance ? &snowlevel_selection2::instance->glowImage : nullptr,
                       snowplayBtn);
}

void mainManu::back_level_selection() {
    set_shown(mode_Panel, true);
    // Turns off the highlights of modes 1, 3 and 4, the ones whose openers lead to the level lists
    // hidden below. Without a live ModesSelection the images are skipped and the panels are still
    // switched.
    if (ModesSelection* modes = ModesSelection::instance.get())
        for (int i : {1, 3, 5}) {
            set_shown(gameplay::entry(modes->selectedImages, i), false);
            set_shown(gameplay::entry(modes->unselectedImages, i), true);
        }
    for (auto* panel : {&ParkingLevels, &ParkingLevels2, &level_panel, &playBtn, &snowlevel_panel})
        set_shown(*panel, false);
    click();
}

void mainManu::start_loading(int scene_index) {
    Loading* loading = loading_panel ? loading_panel->get_component<Loading>() : nullptr;
    if (!loading) {
        engine().log().error(services::cat("mainManu: loading_panel carries no Loading; scene ", scene_index,
                                           " is not loaded"));
        return;
    }
    // Both fields are filled before the panel is shown, so Loading already holds the scene and the
    // wait when it appears.
    loading->scen_index = scene_index;
    loading->waitTime = 3;
    set_shown(loading_panel, true);
}

void mainManu::PlayBtn_Pressed() {
    interstitial();
    set_shown(level_panel, false);
    store::Store& s = prefs(*this);
    // Scene indexes do not follow the mode numbers: mode 1 loads scene 2, mode 3 loads 4 and mode
    // 4 loads 3. Mode 2 and unknown values load nothing from here.
    switch (s.get_int("mode")) {
        case 1:
            // "parking_level" (no one writes it, so 0), not "Parking_level"; nothing reads the number.
            GameManager1::level_no = s.get_int("parking_level");
            start_loading(2);
            break;
        case 3:
            GameManager1::level_no = s.get_int("snow_level");
            start_loading(4);
            break;
        case 4:
            GameManager1::level_no = s.get_int("snow_level");
            start_loading(3);
            break;
        default: break;
    }
    click();
}

// --- settings and the bars -----------------------------------------------------------------------------

void mainManu::setting_btn_pressed() {
    interstitial();
    invoke("settingOpen", 0.2f);
    click();
}

void mainManu::settingOpen() {
    set_shown(main_panel, true);
    set_shown(setting_panel, true);
}

void mainManu::back_setting_pressed() {
    // With an animator the panel has to stay shown while "back" plays, so settingbackstyle does
    // the switch 1.4 s later. Without one there is nothing to wait for and the same switch is made
    // at once.
    if (ui::Animator* anim = animator_of(setting_panel)) {
        anim->set_bool("back", true);
        invoke("settingbackstyle", 1.4f);
    } else {
        set_shown(setting_panel, false);
        set_shown(main_panel, true);
    }
    click();
}

void mainManu::settingbackstyle() {
    set_shown(setting_panel, false);
    set_shown(main_panel, true);
}

void mainManu::control_btn() {
    set_shown(main_panel, false);
    if (ui::Animator* anim = animator_of(setting_panel)) anim->set_bool("back", true);
    click();
    // start_anim hides only the setting panel, unlike settingbackstyle, so the main panel hidden
    // above stays hidden.
    invoke("start_anim", 1.4f);
}

void mainManu::start_anim() { set_shown(setting_panel, false); }

// The switch back to the main panel is left to back_animation, 1.4 s after the press.
void mainManu::back_control_btn_pressed() {
    invoke("back_animation", 1.4f);
    click();
}

void mainManu::back_animation() {
    set_shown(setting_panel, false);
    set_shown(main_panel, true);
}

// Takes the current level from the bar's fill, not from the store. An n of 1 steps up and any
// other value steps down. A missing bar counts as 0, so a step up stores 0.2 and a step down
// stores 0.
void mainManu::step_bar(const core::Ref<ui::Image>& bar, int n, const char* key, const char* saved_key) {
    store::Store& s = prefs(*this);
    const float fill = bar ? bar->fill_amount() : 0.0f;
    float level = 0;
    if (n == 1) {
        level = fill + 0.2f;
    } else {
        level = fill - 0.2f;
        // In double precision: the fourth step down from a full bar leaves 0.2 and a little in single
        // precision, so it stays at 0.2 and the fifth reaches 0.
        if (double(level) <= 0.2) level = 0;
    }
    // One transaction keeps the level and its saved copy equal in the store.
    store::Transaction both(s);
    s.set_float(key, level);
    s.set_float(saved_key, level);
    both.commit();
    if (bar) bar->set_fill_amount(level);
    if (interactiveSound::instance) interactiveSound::instance->Click();
}

void mainManu::sound_btn_pressed(int n) { step_bar(soundfillbar, n, "Sound", "savesoundslider"); }

void mainManu::music_btn_pressed(int n) { step_bar(musicfillbar, n, "Music", "savemusicslider"); }

// --- exit and links ------------------------------------------------------------------------------------

void mainManu::exit_btn_pressed() {
    interstitial();
    set_shown(main_panel, false);
    set_shown(exit_panel, true);
}

void mainManu::no_btn_pressed() {
    set_shown(exit_panel, false);
    set_shown(main_panel, true);
}

void mainManu::yes_btn_pressed() {
    engine().log().info("App is quiting....");
    // Quitting goes through the app service; without one the press only leaves the log line.
    if (auto* app = engine().find_service<services::App>()) app->quit();
}

void mainManu::MoreGames() {
    open_link(*this, more_games_link);
    click();
}

void mainManu::RateUs() {
    open_link(*this, rate_link);
    click();
}

void mainManu::Privacy() {
    open_link(*this, privacy_link);
    click();
}

// The caller supplies the link here, while the three handlers above use members, and click is not
// called.
void mainManu::OpenURL(std::string url) { open_link(*this, url); }
