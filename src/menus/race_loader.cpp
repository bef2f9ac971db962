/*
 * Stores the mode, then fills in the Loading component and activates its object to start the race.
 */
#include "menus/race_loader.h"

#include "platform/core/engine.h"
#include "state/Loading.h"
#include "state/game_services.h"

void race_loader::on_enable() {
    prefs(*this).set_int("mode", 2);
    Loading* loading = loading_panel ? loading_panel->get_component<Loading>() : nullptr;
    if (!loading) {
        engine().log().error(services::cat("race_loader: ", game_object().path(),
                                           ": loading_panel carries no Loading; the race is not loaded"));
        return;
    }
    // Scene and wait are set before activation, so code that runs on activation already finds
    // them.
    loading->scen_index = kRaceScene;
    loading->waitTime = waitTime;
    loading->game_object().set_active(true);
}
