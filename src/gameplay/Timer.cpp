/*
 * Runs the level clock and two trigger components that react to what touches them. The clock takes
 * frame time off StartTime, which a drop in passangercontroller also raises by 30, and at zero it
 * fails the panels of the stored mode. The triggers share no state with it: one holds a walker on
 * its path, the other only writes log lines.
 */
#include "gameplay/Timer.h"

#include <string>

#include "gameplay/InGamePanels.h"
#include "platform/core/engine.h"
#include "platform/paths/path_follower.h"
#include "platform/physics/body.h"
#include "platform/ui/graphics.h"
#include "state/game_services.h"

void Timer::start() { timerText = core::Ref<ui::Text>(game_object().get_component<ui::Text>()); }

void Timer::countdownTimer() {
    StartTime -= engine().time().delta_time();
    // expired_ is set before the failure is reported and nothing here clears it, so later frames
    // at or below zero do not fail the level again, even if time was added in between.
    if (StartTime <= 0 && !expired_) {
        expired_ = true;
        const int mode = prefs(*this).get_int("mode");
        if (InGamePanels* panels = InGamePanels::of_mode(mode)) panels->fail_game();
    }
    // The cast drops the fraction: 12.9 seconds left shows as 12.
    if (timerText) timerText->text = std::to_string(int(StartTime));
}

void stop_me::on_trigger_enter(const core::Collision& other) {
    if (!other.other || !other.other->compare_tag("Player")) return;
    // The walker is looked up through the parents, so this trigger can sit on a child object of
    // it.
    if (auto* walker = game_object().get_component_in_parent<paths::PathFollower>()) walker->pause();
}

void stop_me::on_trigger_exit(const core::Collision& other) {
    if (!other.other || !other.other->compare_tag("Player")) return;
    if (auto* walker = game_object().get_component_in_parent<paths::PathFollower>()) walker->resume();
    if (auto* body = game_object().get_component_in_parent<physics::Body>()) body->use_gravity = true;
}

void collisionDetector::on_trigger_enter(const core::Collision& other) {
    if (!other.other) return;
    if (other.other->compare_tag(name_tag)) engine().log().info("ontriger enter with tag " + name_tag);
    else engine().log().info("ontriger enter without tag " + other.other->name());
}

void collisionDetector::on_collision_enter(const core::Collision& other) {
    if (!other.other) return;
    if (other.other->compare_tag(name_tag)) engine().log().info("OnCollisionEnter enter with tag " + name_tag);
    else engine().log().info("OnCollisionEnter enter without tag " + other.other->name());
}
