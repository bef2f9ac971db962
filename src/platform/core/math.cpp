#include "platform/core/math.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numbers>

#include <glm/geometric.hpp>

namespace core {

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

float wrap_degrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // Rounding may land exactly on 360 for tiny negative inputs.
    return d >= 360.0f ? 0.0f : d;
}
}  // namespace

Vector3 Vector3::normalized() const {
    const float m = magnitude();
    return m > 1e-6f ? *this / m : zero();
}

Vector3 Vector3::cross(Vector3 a, Vector3 b) { return from(glm::cross(a.glm(), b.glm())); }

Vector3 Vector3::lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * clamp01(t); }

Vector3 Vector3::move_towards(Vector3 from, Vector3 to, float max_step) {
    const Vector3 d = to - from;
    const float m = d.magnitude();
    if (m <= max_step || m < 1e-6f) return to;
    return from + d / m * max_step;
}

std::ostream& operator<<(std::ostream& out, Vector3 v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

Quaternion Quaternion::angle_axis(float degrees, Vector3 axis) {
    return from(glm::angleAxis(degrees * kDeg, glm::normalize(axis.glm())));
}

Quaternion Quaternion::euler(Vector3 d) {
    // Rotation about z first, then x, then y: q = qy * qx * qz. A turn of +0 degrees about an axis is the
    // identity to the bit, so a heading alone (most callers' case, every frame) needs one sine and cosine.
    const auto plus_zero = [](float a) { return std::bit_cast<std::uint32_t>(a) == 0; };
    if (plus_zero(d.x) && plus_zero(d.z)) return angle_axis(d.y, Vector3::up()) * identity() * identity();
    return angle_axis(d.y, Vector3::up()) * angle_axis(d.x, Vector3::right()) *
           angle_axis(d.z, Vector3::forward());
}

Vector3 Quaternion::euler_angles() const {
    // Matrix of R = Ry * Rx * Rz; row 1 is (cx sz, cx cz, -sx).
    const float m12 = 2 * (y * z - x * w);
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    const float ex = std::asin(sx);
    float ey, ez;
    if (std::abs(sx) < 0.99999f) {
        const float m10 = 2 * (x * y + z * w), m11 = 1 - 2 * (x * x + z * z);
        const float m02 = 2 * (x * z + y * w), m22 = 1 - 2 * (x * x + y * y);
        ez = std::atan2(m10, m11);
        ey = std::atan2(m02, m22);
    } else {
        // Looking straight up or down: z and y turn about the same axis, give it all to y.
        const float m20 = 2 * (x * z - y * w), m00 = 1 - 2 * (y * y + z * z);
        ez = 0;
        ey = std::atan2(-m20, m00);
    }
    return {wrap_degrees(ex / kDeg), wrap_degrees(ey / kDeg), wrap_degrees(ez / kDeg)};
}

Quaternion Quaternion::look_rotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::cross(up, f).normalized();
    if (r == Vector3::zero()) r = Vector3::cross(Vector3::forward(), f).normalized();
    if (r == Vector3::zero()) r = Vector3::right();
    const Vector3 u = Vector3::cross(f, r);
    const glm::mat3 basis(r.glm(), u.glm(), f.glm());  // columns: x, y, z axes
    return from(glm::normalize(glm::quat_cast(basis)));
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
    return from(glm::slerp(a.glm(), b.glm(), clamp01(t)));
}

float Quaternion::angle(Quaternion a, Quaternion b) {
    const float d = std::min(std::abs(glm::dot(a.glm(), b.glm())), 1.0f);
    return 2.0f * std::acos(d) / kDeg;
}

std::ostream& operator<<(std::ostream& out, Quaternion q) {
    return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace core
