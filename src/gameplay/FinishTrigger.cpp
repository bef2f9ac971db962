#include "gameplay/FinishTrigger.h"

#include "gameplay/scene_access.h"
#include "modes/RaceClock.h"
#include "modes/RaceModeUI.h"
#include "modes/RacingMode.h"
#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/vehicle/ai_driver.h"
#include "platform/vehicle/controller.h"
#include "state/GameManger.h"

using gameplay::set_shown;

namespace {

// The opponent's driving stops where it is: its driver and its vehicle off, its body held.
void stop_opponent(core::GameObject& opponent) {
    gameplay::set_kinematic(&opponent, true);
    if (auto* driver = opponent.get_component_in_parent<vehicle::AIDriver>()) driver->set_enabled(false);
    if (auto* controller = opponent.get_component_in_parent<vehicle::Controller>()) controller->set_enabled(false);
}

}  // namespace

void FinishTrigger::on_enable() { set_shown(particles, false); }

void FinishTrigger::on_trigger_enter(const core::Collision& other) {
    core::GameObject* crossing = other.game_object();
    if (!crossing) return;
    if (crossing->compare_tag("AI")) {
        isAI = true;
        // Across before the bus, the opponent has won the race.
        if (!player_crossed_) isPlayer = false;
        engine().log().info("Trigger is: " + crossing->tag());
        stop_opponent(*crossing);
    } else if (crossing->compare_tag("Player") && !player_crossed_) {
        player_crossed_ = true;
        isPlayer = !isAI;
        if (auto* clock = engine().find_object_of_type<RaceClock>()) clock->stopped = true;
        // The opponent is the bus tagged "AI": the player's own bus may carry an AI driver too (the autopilot's).
        if (core::GameObject* opponent = engine().find_with_tag("AI")) stop_opponent(*opponent);
        if (physics::Body* body = gameplay::body_of(crossing)) {
            body->mass = 5000;
            body->drag = 1.5f;
        }
        if (auto* controller = crossing->get_component_in_parent<vehicle::Controller>())
            controller->set_engine_sound({0, 0, 0, 0, 0});
        set_shown(cam, true);
        start_routine(stop_bus(core::Ref<core::GameObject>(*crossing)));
        set_shown(particles, true);
        invoke("GameWin", kResultSeconds);
    }
    invoke("GameLose", kResultSeconds);
}

core::Routine FinishTrigger::stop_bus(core::Ref<core::GameObject> bus) {
    co_await core::wait_real_seconds(kStopSeconds);
    if (!bus) co_return;
    if (auto* controller = bus->get_component_in_parent<vehicle::Controller>()) controller->set_enabled(false);
    gameplay::set_kinematic(bus.get(), true);
}

// The bus and its music leave the race with the result.
void FinishTrigger::leave_the_race() const {
    if (RacingMode::instance) set_shown(gameplay::entry(RacingMode::instance->PlayerBGMusic, GameManger::gun_no), false);
    if (core::GameObject* bus = gameplay::player_bus(engine())) bus->set_active(false);
}

void FinishTrigger::GameWin() {
    if (isPlayer && RaceModeUI::instance) RaceModeUI::instance->Win_game();
    leave_the_race();
}

void FinishTrigger::GameLose() {
    if (!isAI || isPlayer || lost_) return;
    lost_ = true;
    set_shown(particles, true);
    if (RaceModeUI::instance) RaceModeUI::instance->fail_game();
    leave_the_race();
}
