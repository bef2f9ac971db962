/*
 * Sets up a level when the scene starts and runs its start panel, fades and clock. The stored mode
 * picks the level number, the level template is copied into the scene, and the chosen bus is put
 * at the start position that the placed level names. Reading comes first, placing second and
 * filling in the labels last, since each step uses what the one before left in the members. The
 * panels and triggers reach the shared scene objects through instance.
 */
#include "gameplay/GameStarter.h"

#include <string>

#include "gameplay/LevelHandle.h"
#include "gameplay/Timer.h"
#include "gameplay/ingamegui.h"
#include "gameplay/scene_access.h"
#include "platform/core/engine.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/graphics.h"
#include "state/GameManager1.h"
#include "state/GameManger.h"
#include "state/game_services.h"
#include "world/interactiveSound.h"

using gameplay::set_shown;

namespace {
void set_text(const core::Ref<ui::Text>& label, const std::string& text) {
    if (label) label->text = text;
}
}  // namespace

// Static and handed the store, so it can be asked without a GameStarter in the scene.
int GameStarter::stored_level(const store::Store& store, int mode) {
    switch (mode) {
        case 4: return store.get_int("Parking_level");
        case 3: return store.get_int("snow_level");
        case 1: return store.get_int("level_no");
        default: return 0;
    }
}

// The three values are read once and on_enable places level and bus by them, so a later change in
// the store does not reach a scene already set up.
void GameStarter::awake() {
    mode_no = prefs(*this).get_int("mode");
    player_no = GameManger::gun_no;
    level_no = stored_level(prefs(*this), mode_no);
    set_shown(GameTime, false);
    set_shown(callPanel, false);
    set_shown(showLevelno, false);
}

void GameStarter::on_enable() {
    set_shown(traffic, true);
    for (auto& music : PlayerBGMusic) set_shown(music, false);
    instance = core::Ref<GameStarter>(this);

    initial_level();

    // The instance is set by the placed level's own on_enable, so this has to follow
    // initial_level. If no level could be placed, temp_level is still empty and the counts are
    // left alone.
    if (LevelHandle::instance && temp_level) {
        set_text(No_of_Passenger_in_Level, std::to_string(LevelHandle::instance->no_of_passengers));
        set_text(No_of_Bags_in_Level, std::to_string(LevelHandle::instance->no_of_Bags));
    }
    const int seconds = gameplay::value_at(LevelTime, level_no);
    set_text(GivenTime, std::to_string(seconds));
    if (Timer::instance) Timer::instance->StartTime = float(seconds);

    if (in_academy_scene(/*with_typo=*/true)) {
        set_shown(traffic, false);
        set_shown(callPanel, false);
        if (Timer::instance) Timer::instance->StartTime = float(seconds);
    }
}

void GameStarter::start() {
    if (fadeText) fadeText->set_enabled(false);
    if (fadeScreen) {
        fadeScreen->set_enabled(false);
        if (auto* anim = fadeScreen->game_object().get_component<ui::Animator>()) anim->set_enabled(false);
    }
    if (auto* o = engine().find_with_tag("interactiveSound"))
        intrcsound = core::Ref<interactiveSound>(o->get_component<interactiveSound>());
    if (auto* o = engine().find_with_tag("ingamegui")) gui_script = core::Ref<ingamegui>(o->get_component<ingamegui>());
    GameManager1::is_sound_playing = false;
    // on_enable hid every track; only the one in the chosen bus's slot comes back.
    set_shown(gameplay::entry(PlayerBGMusic, player_no), true);
    if (in_academy_scene(/*with_typo=*/false)) {
        set_shown(traffic, false);
        set_shown(callPanel, false);
    }
}

// The wake-time check spells the first academy "DrivingAcedmy", the start-time check "DrivingAcademy";
// both are kept, since scene lists may use either name.
bool GameStarter::in_academy_scene(bool with_typo) const {
    // The last two names match whichever flag is passed. In DrivingAcademy the traffic therefore
    // stays until start, while in DrivingAcedmy on_enable has already hidden it.
    const std::string_view active = engine().active_scene_name();
    for (std::string_view name : {with_typo ? "DrivingAcedmy" : "DrivingAcademy", "HardDrivingAcademy",
                                  "MadiumDrivingAcademy"})
        if (active == name) return true;
    return false;
}

// A level that cannot be played (none chosen yet in this mode, 0, past 25 or past the last that the
// scene holds) sends the player back to the menu, where one can be picked.
void GameStarter::initial_level() {
    // The number is also the slot, so level 25 needs a Levels list of 26 entries. A number above
    // 25 gives null even if its slot is filled.
    core::GameObject* level = level_no <= 25 ? gameplay::entry(Levels, level_no).get() : nullptr;
    if (!level) {
        const char* why = level_no > 25 ? "levels end at 25" : level_no < 1 ? "no level chosen" : "no such level in Levels";
        engine().log().warning(services::cat("GameStarter: level ", level_no, " of mode ", mode_no, " cannot be played (",
                                             why, ", ", Levels.size(), " slots); back to the menu"));
        engine().load_scene(1);
        return;
    }
    // The level goes in before the bus, because start_position is read from the placed copy. A
    // missing bus or start position below only logs and returns: the level stays and on_enable
    // goes on.
    core::GameObject& placed =
        engine().instantiate(*level, level->transform().position(), level->transform().rotation());
    temp_level = core::Ref<core::GameObject>(placed);

    core::GameObject* bus = gameplay::entry(Players, player_no).get();
    if (!bus) {
        engine().log().error(services::cat("GameStarter: no bus template in slot ", player_no, " of Players (",
                                           Players.size(), " slots); no bus placed"));
        return;
    }
    const LevelHandle* handle = placed.get_component<LevelHandle>();
    const core::GameObject* start = handle ? handle->start_position.get() : nullptr;
    if (!start) {
        engine().log().error(services::cat("GameStarter: level ", level_no, " has no start_position; no bus placed"));
        return;
    }
    engine().instantiate(*bus, start->transform().position(), start->transform().rotation());
}

void GameStarter::fade_saying(const std::string& caption) {
    if (fadeText) fadeText->text = caption;
    fade();
}

// Nothing here ends the fade: the caller has to see that completefade runs later, as PassengrPath
// does after two seconds.
void GameStarter::fade() {
    if (!fadeScreen) return;
    if (fadeText) fadeText->set_enabled(true);
    fadeScreen->set_enabled(true);
    if (auto* anim = fadeScreen->game_object().get_component<ui::Animator>()) anim->set_enabled(true);
}

void GameStarter::completefade() {
    if (!fadeScreen) return;
    if (fadeText) fadeText->set_enabled(false);
    fadeScreen->set_enabled(false);
    if (auto* anim = fadeScreen->game_object().get_component<ui::Animator>()) {
        anim->set_enabled(false);
        // Asks for the clip from time 0, so that the next fade begins at its start and not where
        // this one stopped.
        anim->play("fadeScreen", -1, 0.0f);
    }
}

void GameStarter::callPanelShow() {
    if (level_no == 1) set_shown(showLevelno, true);
    else set_shown(callPanel, true);
    set_shown(start_panel, false);
    start_game();
}

void GameStarter::start_game() {
    // Pausing and failing set the scale to 0, so it is put back whatever it was before.
    engine().time().set_time_scale(1);
    set_shown(showLevelno, true);
    set_shown(GameTime, true);
    set_shown(ingame_panel, true);
    set_shown(callPanel, false);
    GameManager1::is_sound_playing = true;
    GameManager1::is_start_game = true;
}

void ShowLevelNo::start() {
    if (levelno && GameStarter::instance) levelno->text = "Level " + std::to_string(GameStarter::instance->level_no);
}

// A level above 2 locks neither button, and nothing here unlocks one again.
void LevelController::start() {
    if (!GameStarter::instance) return;
    levlno = GameStarter::instance->level_no;
    auto lock = [](const core::Ref<core::GameObject>& o) {
        if (!o) return;
        if (auto* b = o->get_component<ui::Button>()) b->interactable = false;
    };
    if (levlno == 0 || levlno == 1) lock(backwardbutton);
    else if (levlno == 2) lock(forwardbutton);
}
