/*
 * Circles a centre by turning first and correcting the distance afterwards, so the radius is eased
 * along the new direction.
 */
#include "world/CameraRotating.h"

#include "platform/core/engine.h"

namespace {

core::Vector3 at_radius(core::Vector3 centre, core::Vector3 position, float radius) {
    // With the centre at the origin, a position of (3, 0, 4) and a radius of 10 give (6, 0, 8).
    return centre + (position - centre).normalized() * radius;
}

}  // namespace

void CameraRotating::start() {
    if (!center) return;
    transform().set_position(at_radius(center->transform().position(), transform().position(), radius));
}

void CameraRotating::update() {
    if (!center) return;
    const float dt = engine().time().delta_time();
    const core::Vector3 centre = center->transform().position();
    transform().rotate_around(centre, axis, rotationSpeed * dt);
    desiredPosition = at_radius(centre, transform().position(), radius);
    // The step is capped, so at the default 0.5 an error of 3 metres takes six seconds to close.
    transform().set_position(core::Vector3::move_towards(transform().position(), desiredPosition, dt * radiusSpeed));
    currentPos = transform().position();
}
