/*
 * Runs a knock-down as a chain of timed calls: the hit sets down_ and invokes hide_me, which
 * invokes show_me, which clears down_ so that the next hit counts.
 */
#include "world/walkingDie.h"

#include "platform/core/engine.h"
#include "platform/paths/path_follower.h"
#include "platform/ui/animator.h"
#include "world/interactiveSound.h"

namespace {

// Both in seconds: a pedestrian hit at 10 s is hidden at 12 s and back at 17 s.
constexpr float kLies = 2;
constexpr float kWalkerAwayFor = 5;

void set_walking(core::GameObject& o, bool walking) {
    if (auto* walker = o.get_component<paths::PathFollower>()) walker->set_enabled(walking);
}

}  // namespace

void walkingDie::start() {
    if (core::GameObject* o = engine().find_with_tag("interactiveSound"))
        intrcsound = core::Ref<interactiveSound>(o->get_component<interactiveSound>());
    die_animator = core::Ref<ui::Animator>(game_object().get_component<ui::Animator>());
}

void walkingDie::on_collision_enter(const core::Collision& other) {
    // Without the down_ test, a second contact while it lies would cry out again and set another
    // hide_me going.
    if (!other.other || !other.other->compare_tag("Player") || down_) return;
    down_ = true;
    if (die_animator) die_animator->set_bool("Die", true);
    if (intrcsound) {
        if (is_famele) intrcsound->play_female();
        else intrcsound->play_male();
    }
    set_walking(game_object(), false);
    invoke("hide_me", kLies);
}

void walkingDie::hide_me() {
    game_object().set_active(false);
    invoke("show_me", kWalkerAwayFor);
}

// Shown again, its animator starts afresh: it stands.
void walkingDie::show_me() {
    down_ = false;
    set_walking(game_object(), true);
    game_object().set_active(true);
}
