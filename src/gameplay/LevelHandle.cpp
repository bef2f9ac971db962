/*
 * Moves a level along its route, from the first arrow to the win. When a stop is done,
 * set_all_picksupPoints advances counter and shows the next point; past the last one it halts the
 * bus and goes through GameCompleted and win_after_delay to Win_game. The same counter indexes the
 * arrows and is advanced by EndPointDirection too, so a change to either method touches both
 * lists.
 */
#include "gameplay/LevelHandle.h"

#include "gameplay/GameStarter.h"
#include "gameplay/InGamePanels.h"
#include "gameplay/passangerMovement.h"
#include "gameplay/passangercontroller.h"
#include "gameplay/scene_access.h"
#include "state/GameManager1.h"
#include "state/game_services.h"

using gameplay::set_shown;

void LevelHandle::on_enable() {
    instance = core::Ref<LevelHandle>(this);
    off_all_Passangers();
    for (auto& p : picksanddroppoints) set_shown(p, false);
    for (auto& a : PointDirection) set_shown(a, false);
    counter = 0;
    set_shown(gameplay::entry(PointDirection, 0), true);
    draw_passenger();
    // Drawn once per level: PassengrPath uses the same index, so the bag carried and the bag on
    // the bus match.
    temp = engine().random().range(0, 2);
    if (is_packages) {
        engine().log().info("Bag active");
        if (passangerMovement::instance)
            set_shown(gameplay::entry(passangerMovement::instance->bag, temp), true);
    }
}

// Only picks a number; nobody is shown. Package levels pick again at each further stop, others
// keep the one from on_enable.
void LevelHandle::draw_passenger() {
    GameManager1::passangerno = engine().random().range(0, int(passangers.size()));
}

void LevelHandle::off_all_Passangers() {
    for (auto& p : passangers) set_shown(p, false);
}

void LevelHandle::on_all_Passangers() {
    for (auto& p : passangers) set_shown(p, true);
}

void LevelHandle::hide_arrows() {
    for (auto& a : PointDirection) set_shown(a, false);
}

void LevelHandle::set_all_picksupPoints() {
    for (auto& p : picksanddroppoints) set_shown(p, false);
    ++counter;
    if (counter == int(picksanddroppoints.size())) {
        gameplay::set_kinematic(gameplay::player_bus(engine()), true);
        hide_arrows();
        const int mode = prefs(*this).get_int("mode");
        if (mode == 1 || mode == 3) InGamePanels::show_driving_controls(mode, false);
        if (GameStarter::instance) {
            set_shown(GameStarter::instance->callPanel, false);
            set_shown(GameStarter::instance->GameTime, false);  // the bus stands; nothing is left to beat
        }
        // Half a second here and three in win_after_delay put Win_game 3.5 s after the last stop.
        invoke("GameCompleted", 0.5f);
        return;
    }
    if (is_packages) draw_passenger();
    set_shown(gameplay::entry(picksanddroppoints, counter), true);
    if (!is_packages) setpickupposition();
}

// Acts when the new point is a pickup: the passengers are put at its dropposition. At a drop they
// stay where they are.
void LevelHandle::setpickupposition() {
    core::GameObject* point = gameplay::entry(picksanddroppoints, counter).get();
    auto* controller = point ? point->get_component<passangercontroller>() : nullptr;
    if (!controller || !controller->pickup || !controller->dropposition) return;
    const core::Transform& spot = controller->dropposition->transform();
    for (auto& p : passangers)
        if (p) p->transform().set_position_and_rotation(spot.position(), spot.rotation());
}

void LevelHandle::EndPointDirection() {
    ++counter;
    if (counter >= int(PointDirection.size())) {
        engine().log().error(services::cat("LevelHandle on ", game_object().path(), ": arrow ", counter,
                                           " is past the last of PointDirection (", PointDirection.size(),
                                           " arrows)"));
        return;
    }
    set_shown(gameplay::entry(PointDirection, counter), true);
}

void LevelHandle::GameCompleted() {
    const int mode = prefs(*this).get_int("mode");
    if (mode == 1 || mode == 3 || mode == 4) start_routine(win_after_delay(mode));
}

core::Routine LevelHandle::win_after_delay(int mode) {
    co_await core::wait_seconds(3.0f);
    // Looked up after the wait, so a controller that went away in the meantime is not used.
    if (InGamePanels* panels = InGamePanels::of_mode(mode)) panels->Win_game();
}

void pointchecker::on_trigger_enter(const core::Collision& other) {
    if (!other.other || !other.other->compare_tag("Player") || !LevelHandle::instance) return;
    LevelHandle& level = *LevelHandle::instance;
    // Hidden first, because EndPointDirection advances counter. With 3 arrows, passing at counter
    // 0 swaps arrow 0 for arrow 1; at counter 2 the last arrow goes and an error is logged.
    set_shown(gameplay::entry(level.PointDirection, level.counter), false);
    level.EndPointDirection();
}
