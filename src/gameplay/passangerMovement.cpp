/*
 * Moves a figure each frame toward those of its three targets that are set. The steps run one
 * after another on the same transform, so targets set together each pull it in turn.
 */
#include "gameplay/passangerMovement.h"

#include <algorithm>

#include "gameplay/scene_access.h"
#include "platform/core/engine.h"

void passangerMovement::on_enable() {
    instance = core::Ref<passangerMovement>(this);
    for (auto& b : bag) gameplay::set_shown(b, false);
}

void passangerMovement::update() {
    const float dt = engine().time().unscaled_delta_time();
    approach(target, movementSpeed, dt);
    approach(target1, 0.55f, dt);
    approach(target2, 0.45f, dt);
}

void passangerMovement::approach(const core::Ref<core::GameObject>& goal, float rate, float dt) {
    if (!goal) return;
    core::Transform& me = transform();
    const core::Vector3 to = goal->transform().position();
    me.look_at(to);
    // At rate 2 a frame of 0.05 s covers 0.1 of the remaining way; the clamp keeps a frame longer
    // than 0.5 s from passing the goal.
    me.set_position(core::Vector3::lerp(me.position(), to, std::clamp(dt * rate, 0.0f, 1.0f)));
}
