/*
 * Eases a yaw and a position towards a place behind the target, then looks at it. The target is
 * looked up by tag while there is none, and a new one found this way, like snap(), clears placed_
 * so that the next placement jumps instead of easing.
 */
#include "platform/vehicle/driving_camera.h"

#include <cmath>
#include <numbers>

#include "platform/core/engine.h"

namespace vehicle {

namespace {

using core::kRadToDeg;

float yaw_of(core::Vector3 forward) { return std::atan2(forward.x, forward.z) * kRadToDeg; }

// Takes the short way round: 190 becomes -170. fmod keeps the sign, hence the correction for
// negative values.
float wrap180(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

}  // namespace

core::GameObject* DrivingCamera::find_target() {
    if (!target && !target_tag.empty()) {
        if (core::GameObject* found = engine().find_with_tag(target_tag)) {
            target = core::Ref<core::GameObject>(*found);
            placed_ = false;
        }
    }
    return target.get();
}

void DrivingCamera::snap() { placed_ = false; }

void DrivingCamera::late_update() {
    core::GameObject* t = find_target();
    if (!t) return;
    const core::Transform& tt = t->transform();
    const float dt = engine().time().delta_time();
    const float target_yaw = yaw_of(tt.forward());
    // The exponential makes the easing independent of frame rate; a delta of 0 moves nothing.
    if (!placed_) yaw_ = target_yaw;
    else yaw_ += wrap180(target_yaw - yaw_) * (1 - std::exp(-turn_speed * dt));

    const core::Vector3 place =
        tt.position() + core::Quaternion::euler(0, yaw_, 0) * core::Vector3{0, height, -distance};
    core::Transform& me = transform();
    if (!placed_ || core::Vector3::distance(me.position(), place) > snap_distance) {
        me.set_position(place);
        placed_ = true;
    } else {
        me.set_position(core::Vector3::lerp(me.position(), place, 1 - std::exp(-follow_speed * dt)));
    }
    me.look_at(tt.position() + core::Vector3{0, look_height, 0});
}

}  // namespace vehicle
