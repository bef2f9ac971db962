/*
 * Runs the panels of a race on top of the shared in-game panels: pause and resume, failing,
 * winning, and the way on from there. A win only shows the success panel and the reward; the coins
 * and the next race number are written when the next button is pressed. The reward depends on
 * RacingMode's level_no, the race number read when the race was set up, while the stored
 * race_level moves on during that press.
 */
#include "modes/RaceModeUI.h"

#include <string>

#include "gameplay/scene_access.h"
#include "modes/RacingMode.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "platform/ui/graphics.h"
#include "platform/vehicle/controller.h"
#include "platform/vehicle/lights.h"
#include "state/GameManager1.h"
#include "state/Loading.h"
#include "state/game_services.h"
#include "world/interactiveSound.h"

using gameplay::set_shown;

namespace {

// The bus's engine sound while paused, and as it comes back.
constexpr vehicle::EngineSound kPausedEngine{0, 0, 0, 0, 0};
// Given to the engine on each resume, whatever sound it had before the pause.
constexpr vehicle::EngineSound kRunningEngine{1, 1, 1, 0.75f, 1.75f};

// Null when there is no player bus or it lacks the component, so callers test a single pointer.
template <class T>
T* on_player_bus(const core::Engine& engine) {
    core::GameObject* bus = gameplay::player_bus(engine);
    return bus ? bus->get_component<T>() : nullptr;
}

}  // namespace

// The instance is set before the shared set-up runs, so code called from there can already find
// it.
void RaceModeUI::on_enable() {
    instance = core::Ref<RaceModeUI>(this);
    InGamePanels::on_enable();
}

// Sends an event only in mode 2, with the race number stored at that moment.
void RaceModeUI::send_report(Report report) {
    if (mode != 2) return;
    const char* key = report == Report::Start ? "M2_LevelStart" : report == Report::Win ? "M2_LevelWin" : "M2_LevelFailed";
    send_gameplay_event(*this, key, prefs(*this).get_int("race_level"));
}

// The driving controls wait, hidden, until the race shows them.
void RaceModeUI::start() {
    send_report(Report::Start);
    for (auto& o : disable_obj) set_shown(o, false);
    if (auto* o = engine().find_with_tag("interactiveSound"))
        intrcsound = core::Ref<interactiveSound>(o->get_component<interactiveSound>());
    // Applies the player's stored control scheme as if its button had been pressed.
    control_btn_pressed(prefs(*this).get_int("controls"));
}

int RaceModeUI::race_reward() const {
    return gameplay::value_at(LevelReward, RacingMode::instance ? RacingMode::instance->level_no : 0);
}

// The shared pause comes first; with no bus, or no controller on it, only the engine silencing is
// skipped.
void RaceModeUI::paused_btn_pressed() {
    InGamePanels::paused_btn_pressed();
    if (auto* engine_sound = on_player_bus<vehicle::Controller>(engine())) engine_sound->set_engine_sound(kPausedEngine);
}

void RaceModeUI::resume_btn_pressed() {
    InGamePanels::resume_btn_pressed();
    if (auto* engine_sound = on_player_bus<vehicle::Controller>(engine())) engine_sound->set_engine_sound(kRunningEngine);
}

void RaceModeUI::LightOn() {
    if (auto* lights = on_player_bus<vehicle::Lights>(engine())) lights->lights_on();
}

void RaceModeUI::LightOff() {
    if (auto* lights = on_player_bus<vehicle::Lights>(engine())) lights->lights_off();
}

// The bus and its music are the finish line's to switch off.
void RaceModeUI::fail_game() {
    send_report(Report::Fail);
    GameManager1::is_start_game = false;
    set_shown(ingame_panel, false);
    engine().time().set_time_scale(1);
    set_shown(fail_panel, true);
    // A repeated failure shows the panel again but asks for no second interstitial while
    // oncefailed stays set.
    if (!oncefailed) {
        request_interstitial();
        oncefailed = true;
    }
}

void RaceModeUI::Win_game() {
    send_report(Report::Win);
    set_shown(ingame_panel, false);
    set_shown(level_success, true);
    if (coins_txt) coins_txt->text = std::to_string(race_reward());
}

void RaceModeUI::set_value() {
    store::Store& s = prefs(*this);
    s.set_int("coins", s.get_int("coins") + race_reward());
}

// The success panel may come back after a press (the finish line reports again), so the reward and the
// next race are written by the first press alone.
void RaceModeUI::next_btn_pressed() {
    if (paid_) return;
    paid_ = true;
    store::Store& s = prefs(*this);
    int next = 0;
    {
        // The race number and the coins go into one transaction, so the store does not take the
        // step without the reward.
        store::Transaction progress(s);
        next = s.get_int("race_level") + 1;
        s.set_int("race_level", next);
        // Still pays for the race just driven: race_reward reads RacingMode's level_no, not the
        // race_level raised above.
        set_value();
        progress.commit();
    }
    request_interstitial();
    if (Loading* l = loading()) {
        // After race 14, next is 15 and the race scene loads again; after race 15, next is 16 and
        // the menu loads.
        const bool another_race = next <= kLastRace;
        l->scen_index = another_race ? kRaceScene : kMenuScene;
        l->is_gamePlay = another_race;
        l->waitTime = 3;
    }
    engine().time().set_time_scale(1);
    off_all_panels();
    click();
    set_shown(loading_panel, true);
}

// Sets time running at normal speed first, so a restart does not carry over the scale in force.
void RaceModeUI::restart_btn_pressed() {
    engine().time().set_time_scale(1);
    load_through_panel(kRaceScene);
}

void RaceModeUI::home_btn_pressed() {
    off_all_panels();
    click();
    set_shown(loading_panel, true);
}
