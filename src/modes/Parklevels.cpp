#include "modes/Parklevels.h"

#include "gameplay/GameStarter.h"
#include "gameplay/ingamegui.h"
#include "gameplay/scene_access.h"

using gameplay::set_shown;

// Judged by contact alone: the first touch wins, whatever the speed or how much of the bus is inside.
// The bus stops dead where it touched.
void Parklevels::on_trigger_enter(const core::Collision& other) {
    core::GameObject* bus = other.game_object();
    if (!bus || !bus->compare_tag("Player")) return;
    set_shown(arrow, false);
    gameplay::set_kinematic(bus, true);
    set_shown(cam, true);
    if (GameStarter::instance) {
        set_shown(GameStarter::instance->driving_canvas, false);
        // The countdown stops with the parked bus, or running out under the success panel it would fail
        // a level already won.
        set_shown(GameStarter::instance->GameTime, false);
    }
    WaitWinGame();
}

void Parklevels::WaitWinGame() { start_routine(wait_win_game()); }

// Each entry (several colliders of the bus) starts its own wait; the panels show the success once.
core::Routine Parklevels::wait_win_game() {
    co_await core::wait_real_seconds(3.0f);
    if (ingamegui::instance) ingamegui::instance->Win_game();
    if (GameStarter::instance) {
        set_shown(GameStarter::instance->showLevelno, false);
        set_shown(GameStarter::instance->driving_canvas, true);
    }
}
