/*
 * Moves and turns a guide arrow in two steps on each update. The carrier step comes first because
 * it changes the arrow's position, and the bearing to the target is then measured from the new
 * place.
 */
#include "world/ArrowLookUp.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "platform/core/engine.h"

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Degrees about +Y of a direction on the ground (0 along +Z, 90 along +X); null for one straight up.
std::optional<float> heading_of(core::Vector3 d) {
    if (std::hypot(d.x, d.z) < 1e-4f) return std::nullopt;
    // With x first, the angle counts from +Z: a direction of (1, 0, 1) gives 45.
    return std::atan2(d.x, d.z) * kDegrees;
}

}  // namespace

void ArrowLookUp::update() {
    core::Transform& me = transform();
    core::Quaternion leaning = core::Quaternion::identity();
    if (!carrier_tag.empty()) {
        if (carrier_.tag() != carrier_tag) carrier_.set_tag(carrier_tag);
        if (const core::GameObject* carrier = carrier_.find(engine())) {
            const core::Transform& c = carrier->transform();
            const float yaw = heading_of(c.forward()).value_or(0.0f);
            // Only the carrier's yaw is kept, so its pitch and roll on a slope do not swing the
            // arrow's offset.
            const core::Quaternion flat = core::Quaternion::euler(0, yaw, 0);
            me.set_position(c.position() + flat * core::Vector3{0, height, ahead});
            leaning = core::Quaternion::angle_axis(-lean, flat * core::Vector3::right());
        }
    }
    const core::GameObject* target = target_.find(engine());
    if (!target) return;
    const std::optional<float> bearing = heading_of(target->transform().position() - me.position());
    // The yaw acts first and the lean second, so the lean stays about the carrier's right-hand
    // axis wherever the target is.
    if (bearing) me.set_rotation(leaning * core::Quaternion::euler(0, *bearing, 0));
}
