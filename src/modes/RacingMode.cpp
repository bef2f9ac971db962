/*
 * Sets up a race in stages and releases both drivers together. awake reads the race and bus
 * numbers and turns back to the menu if there is no course; on_enable shows the opponent search,
 * and start sets the game running. When the search ends it calls initial_level, which places the
 * cut-scene, course, bus and opponent and schedules end_intro. That removes the cut-scene and
 * enables the controller and the AI driver. The templates in Levels, Players and AICars are
 * copied; later steps work on the copies held in temp_level, player_ and AIClone.
 */
#include "modes/RacingMode.h"

#include "gameplay/BusRecovery.h"
#include "gameplay/scene_access.h"
#include "modes/RaceModeUI.h"
#include "modes/RacingLevelHandling.h"
#include "platform/core/engine.h"
#include "platform/vehicle/ai_driver.h"
#include "platform/vehicle/controller.h"
#include "state/GameManager1.h"
#include "state/GameManger.h"
#include "state/game_services.h"

using gameplay::set_shown;
using services::cat;

namespace {

constexpr int kMenuScene = 1;

// Does nothing for an empty reference or an object without an AI driver.
void set_driver(const core::Ref<core::GameObject>& opponent, bool on) {
    if (!opponent) return;
    if (auto* driver = opponent->get_component<vehicle::AIDriver>()) driver->set_enabled(on);
}

const RacingLevelHandling* markers_of(const core::GameObject* course) {
    return course ? course->get_component<RacingLevelHandling>() : nullptr;
}

core::GameObject& place_at(core::Engine& engine, const core::GameObject& original, const core::GameObject& marker) {
    return engine.instantiate(original, marker.transform().position(), marker.transform().rotation());
}

}  // namespace

// A slot counts as a course only if its object carries the markers, so callers may dereference
// markers_of on a non-null result.
core::GameObject* RacingMode::course() const {
    core::GameObject* level = gameplay::entry(Levels, level_no).get();
    return markers_of(level) ? level : nullptr;
}

void RacingMode::awake() {
    if (RaceModeUI::instance) set_shown(RaceModeUI::instance->ingame_panel, false);
    // The template's driver is off before it is copied; Enable_AI_Controlls later switches on the
    // copy's.
    set_driver(AICars, false);
    level_no = prefs(*this).get_int("race_level");
    player_no = GameManger::gun_no;
    set_shown(GameTime, false);
    set_shown(callPanel, false);
    if (!course()) {
        // With 16 slots, race 0 logs "no race stored yet" and race 16 "past the last race"; a
        // number between them blames the course itself.
        const char* why = level_no < 1 ? "no race stored yet" : level_no >= int(Levels.size()) ? "past the last race"
                                                                                                : "its course could not be built";
        engine().log().warning(cat("RacingMode: race ", level_no, " has no course (", why, ", ", Levels.size(),
                                   " slots); back to the menu"));
        engine().load_scene(kMenuScene);
    }
}

void RacingMode::on_enable() {
    for (auto& music : PlayerBGMusic) set_shown(music, false);
    instance = core::Ref<RacingMode>(this);
    // Without a course the search stays hidden while the menu loads.
    if (course()) set_shown(OpponentPanel, true);
}

void RacingMode::start() {
    GameManager1::is_sound_playing = false;
    set_shown(ingame_panel, false);
    start_game();
}

// Called from start, so the game counts as started before initial_level has placed any bus.
void RacingMode::start_game() {
    engine().time().set_time_scale(1);
    set_shown(GameTime, true);
    set_shown(callPanel, false);
    set_shown(ingame_panel, true);
    GameManager1::is_sound_playing = true;
    GameManager1::is_start_game = true;
}

void RacingMode::initial_level() {
    core::GameObject* level = course();
    if (!level) return;  // awake has sent the player back to the menu
    set_shown(gameplay::entry(PlayerBGMusic, player_no), true);
    const RacingLevelHandling& grid = *markers_of(level);
    // The cut-scene is optional: without it the wait before the race is the same.
    if (CutSence && grid.CutsenePoint) clone = core::Ref<core::GameObject>(place_at(engine(), *CutSence, *grid.CutsenePoint));

    core::GameObject& placed = engine().instantiate(*level, level->transform().position(), level->transform().rotation());
    temp_level = core::Ref<core::GameObject>(placed);
    // From here on the markers are those of the placed copy; the cut-scene above used the
    // template's.
    const RacingLevelHandling& markers = *markers_of(&placed);
    if (auto* recovery = engine().find_object_of_type<BusRecovery>()) recovery->follow_course(markers.road_line, markers.road_width);

    // A missing bus or start marker is logged and the set-up goes on, so the opponent and the
    // intro still come.
    core::GameObject* bus = gameplay::entry(Players, player_no).get();
    if (!bus || !markers.Player_Pos) {
        engine().log().error(cat("RacingMode: race ", level_no, ": ",
                                 bus ? "the course has no Player_Pos" : cat("no bus template in slot ", player_no, " of Players (",
                                                                            Players.size(), " slots)"),
                                 "; no bus placed"));
    } else {
        core::GameObject& player = place_at(engine(), *bus, *markers.Player_Pos);
        player_ = core::Ref<core::GameObject>(player);
        if (auto* controller = player.get_component<vehicle::Controller>()) controller->set_enabled(false);
    }

    if (!AICars || !markers.AI_Start_Pos) {
        engine().log().error(cat("RacingMode: race ", level_no, ": ", AICars ? "the course has no AI_Start_Pos" : "no AICars template",
                                 "; no opponent placed"));
    } else {
        core::GameObject& opponent = place_at(engine(), *AICars, *markers.AI_Start_Pos);
        AIClone = core::Ref<core::GameObject>(opponent);
        if (auto* driver = opponent.get_component<vehicle::AIDriver>()) {
            // The waypoints are set before restart, so the driver restarts on this course's line.
            driver->waypoints = markers.AI_Waypoints;
            driver->restart();
        }
    }
    // Calls end_intro by its registered name. The delay equals IntroFlyover's default seconds: a
    // longer flight would be cut off, a shorter one would hold its last view.
    invoke("end_intro", kIntroSeconds);
}

void RacingMode::end_intro() {
    if (clone) engine().destroy(*clone);
    Enable_AI_Controlls();
}

// Both drivers are enabled in the same call, so neither gets a head start; one that was not placed
// is skipped.
void RacingMode::Enable_AI_Controlls() {
    if (RaceModeUI::instance) set_shown(RaceModeUI::instance->ingame_panel, true);
    set_driver(AIClone, true);
    if (player_)
        if (auto* controller = player_->get_component<vehicle::Controller>()) controller->set_enabled(true);
}
