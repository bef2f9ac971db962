/*
 * Ends the two passenger walks, onto the bus and away from it. A passenger touching the
 * PassengrPath object frees the bus, settles bags or passengers, brings the controls back and
 * leaves the boarding routine to end the fade. PassengerStop closes a drop in levels without
 * packages and moves the route on through LevelHandle. Both know passengers by the Passenger tag
 * and return early for anything else.
 */
#include "gameplay/PassengrPath.h"

#include "gameplay/GameStarter.h"
#include "gameplay/LevelHandle.h"
#include "gameplay/Timer.h"
#include "gameplay/InGamePanels.h"
#include "gameplay/passangerMovement.h"
#include "gameplay/passangercontroller.h"
#include "gameplay/scene_access.h"
#include "platform/ui/animator.h"
#include "platform/ui/graphics.h"
#include "state/GameManager1.h"
#include "state/game_services.h"

using gameplay::entry;
using gameplay::set_shown;

void PassengrPath::on_trigger_enter(const core::Collision& other) {
    core::GameObject* passenger = other.game_object();
    if (!passenger || !passenger->compare_tag("Passenger")) return;
    // Empties the carrier's hands first; the branch below that hands a bag back shows one again.
    if (passangerMovement::instance)
        for (auto& b : passangerMovement::instance->bag) set_shown(b, false);
    // Without the tag, further contacts do not count as another boarding and add no more time. The
    // boarding routine gives it back, in package levels only.
    passenger->set_tag("Untagged");

    gameplay::set_kinematic(&game_object(), false);
    if (GameStarter::instance) {
        GameStarter& starter = *GameStarter::instance;
        set_shown(starter.GameTime, true);
        if (starter.fadeScreen)
            if (auto* anim = starter.fadeScreen->game_object().get_component<ui::Animator>()) anim->rebind();
        starter.fade();
    }

    bool packages = false;
    if (LevelHandle::instance) {
        LevelHandle& level = *LevelHandle::instance;
        packages = level.is_packages;
        if (packages) {
            // The route has already moved on, so the stop just served is at counter - 1: with
            // counter 2, point 1. If it was a pickup, the bag goes onto the bus and the flag is
            // cleared, so another boarding with the same point behind it takes the other branch
            // and hands the bag back.
            auto* previous = entry(level.picksanddroppoints, level.counter - 1).get();
            auto* p = previous ? previous->get_component<passangercontroller>() : nullptr;
            auto* active = entry(level.picksanddroppoints, level.counter).get();
            auto* now = active ? active->get_component<passangercontroller>() : nullptr;
            passangerMovement* carrier = passangerMovement::instance.get();
            if (p && p->pickup) {
                set_shown(entry(bags, level.temp), true);
                if (carrier) {
                    set_shown(entry(carrier->bag, level.temp), false);
                    carrier->target = p->dropposition;
                }
                p->pickup = false;
            } else {
                set_shown(entry(bags, level.temp), false);
                if (carrier) {
                    set_shown(entry(carrier->bag, level.temp), true);
                    if (now) carrier->target = now->dropposition;
                }
            }
        } else {
            // Hides the whole group at the first touch, so the others do not board one by one.
            level.off_all_Passangers();
        }
    }

    start_routine(boarding(core::Ref<core::GameObject>(passenger), packages));
    if (Timer::instance && Timer::instance->timerText) Timer::instance->timerText->set_enabled(true);
    InGamePanels::show_driving_controls(prefs(*this).get_int("mode"), true);
    if (Timer::instance) Timer::instance->StartTime += 30.0f;
}

core::Routine PassengrPath::boarding(core::Ref<core::GameObject> passenger, bool packages) {
    // Real seconds pass even at time scale 0, so a pause does not hold the fade up. Passenger and
    // starter are checked after the wait, as either may be gone by then.
    co_await core::wait_real_seconds(2.0f);
    if (packages && passenger) passenger->set_tag("Passenger");
    if (GameStarter::instance) GameStarter::instance->completefade();
}

void PassengerStop::on_trigger_enter(const core::Collision& other) {
    core::GameObject* passenger = other.game_object();
    if (!passenger || !passenger->compare_tag("Passenger") || !LevelHandle::instance) return;
    LevelHandle& level = *LevelHandle::instance;
    if (level.is_packages) return;
    // Only the drop now under way ends, and only once: a second passenger reaching a spot in the same
    // physics step must not move the route on again.
    core::GameObject* point = entry(level.picksanddroppoints, level.counter).get();
    // Here the route has not moved on yet, so the drop is at counter itself.
    auto* drop = point ? point->get_component<passangercontroller>() : nullptr;
    if (!drop || !drop->end_alighting()) return;
    engine().log().info("Passenger Stop script is calling");
    for (auto& p : level.passangers) {
        gameplay::set_figure_bool(p, "walking", false);
        gameplay::set_figure_bool(p, "idle", true);
    }
    for (auto& p : level.passangers) {
        if (auto* w = gameplay::walker_of(p)) {
            w->target.reset();
            w->target1.reset();
        }
        if (auto* third = gameplay::walker_of(entry(level.passangers, 2))) third->target2.reset();
    }
    // The bus is the player's again: its controls and the running countdown come back with it.
    gameplay::set_kinematic(gameplay::player_bus(engine()), false);
    InGamePanels::show_driving_controls(prefs(*this).get_int("mode"), true);
    if (GameStarter::instance) set_shown(GameStarter::instance->GameTime, true);
    // Comes last: at the final stop this call halts the bus again and hides the clock and, in
    // modes 1 and 3, the controls, which the lines above would otherwise undo.
    level.set_all_picksupPoints();
}
