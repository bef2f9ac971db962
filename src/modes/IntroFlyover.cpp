/*
 * Carries the cut-scene camera along a straight line each frame, timed by game time.
 */
#include "modes/IntroFlyover.h"

#include <algorithm>

#include "platform/core/engine.h"

void IntroFlyover::late_update() {
    elapsed += engine().time().delta_time();
    place();
}

void IntroFlyover::place() {
    if (!camera) return;
    // A length of zero or less counts as finished, which also avoids the division.
    const float t = std::clamp(seconds > 0 ? elapsed / seconds : 1.0f, 0.0f, 1.0f);
    // Smoothstep: t = 0.25 gives 0.0625 * 2.5 = 0.156.
    const float eased = t * t * (3 - 2 * t);
    const core::Transform& frame = transform();
    camera->transform().set_position(frame.transform_point(core::Vector3::lerp(from, to, eased)));
    camera->transform().look_at(frame.transform_point(core::Vector3::lerp(look_from, look_to, eased)));
}
