#include "platform/core/transform.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/game_object.h"

namespace core {

namespace {

bool is_bits(float v, float of) { return std::bit_cast<std::uint32_t>(v) == std::bit_cast<std::uint32_t>(of); }

// No move at all, bit for bit (a -0 is not a 0 here).
bool is_identity(const Vector3& p, const Quaternion& r, const Vector3& s) {
    return is_bits(p.x, 0) && is_bits(p.y, 0) && is_bits(p.z, 0) && is_bits(r.x, 0) && is_bits(r.y, 0) &&
           is_bits(r.z, 0) && is_bits(r.w, 1) && is_bits(s.x, 1) && is_bits(s.y, 1) && is_bits(s.z, 1);
}

// Whether all three are finite when their sum is; a sum that overflows only sends a point the long way.
bool finite(Vector3 v) { return std::isfinite(v.x + v.y + v.z); }

}  // namespace

void Transform::set_local_position(Vector3 p) {
    local_position_ = p;
    touched();
}

void Transform::set_local_rotation(Quaternion q) {
    local_rotation_ = q.normalized();
    touched();
}

void Transform::set_local_scale(Vector3 s) {
    local_scale_ = s;
    touched();
}

void Transform::forget_world() {
    if (!world_known()) return;
    pose_known_ = matrix_known_ = false;
    for (TransformWatcher* w = watchers_; w; w = w->next_) w->transform_moved();
    for (const auto& child : owner_->children())
        if (child->transform().world_known()) child->transform().forget_world();
}

void Transform::watch(TransformWatcher& watcher) {
    watcher.next_ = watchers_;
    watchers_ = &watcher;
}

void Transform::unwatch(TransformWatcher& watcher) {
    for (TransformWatcher** w = &watchers_; *w; w = &(*w)->next_)
        if (*w == &watcher) {
            *w = watcher.next_;
            watcher.next_ = nullptr;
            return;
        }
}

// Under a parent that does not move, the turn in the long sum adds to each coordinate of a finite point a
// zero of some sign, and the parent's position (+0) is added last: a coordinate comes out as it went in,
// except that a -0 comes out +0. That is `+ 0.0f`.
void Transform::make_world() const {
    if (const Transform* p = parent()) {
        const Pose& up = p->world();
        const Vector3 position = p->still() && finite(local_position_)
                                     ? local_position_ + Vector3::zero()
                                     : up.position + up.rotation * local_position_.scaled(up.scale);
        world_ = {position, up.rotation * local_rotation_, up.scale.scaled(local_scale_)};
    } else {
        world_ = {local_position_, local_rotation_, local_scale_};
    }
    still_ = Still::Unknown;
    pose_known_ = true;
}

bool Transform::still() const {
    if (still_ == Still::Unknown)
        still_ = is_identity(world_.position, world_.rotation, world_.scale) ? Still::Yes : Still::No;
    return still_ == Still::Yes;
}

glm::mat4 Transform::local_matrix() const {
    const glm::mat4 translate = glm::translate(glm::mat4(1.0f), local_position_.glm());
    return glm::scale(translate * glm::mat4_cast(local_rotation_.glm()), local_scale_.glm());
}

const glm::mat4& Transform::local_to_world() const {
    if (!matrix_known_) {
        const Transform* p = parent();
        matrix_ = p ? p->local_to_world() * local_matrix() : local_matrix();
        matrix_known_ = true;
    }
    return matrix_;
}

void Transform::set_position(Vector3 p) {
    const Transform* parent_t = parent();
    set_local_position(parent_t ? parent_t->inverse_transform_point(p) : p);
}

void Transform::set_rotation(Quaternion q) {
    const Transform* parent_t = parent();
    set_local_rotation(parent_t ? parent_t->rotation().inverse() * q : q);
}

void Transform::set_position_and_rotation(Vector3 p, Quaternion q) {
    set_position(p);
    set_rotation(q);
}

void Transform::translate(Vector3 offset, Space space) {
    set_position(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::rotate(Vector3 degrees, Space space) {
    const Quaternion turn = Quaternion::euler(degrees);
    if (space == Space::Self) set_local_rotation(local_rotation_ * turn);
    else set_rotation(turn * rotation());
}

void Transform::rotate(Vector3 axis, float degrees, Space space) {
    const Quaternion turn = Quaternion::angle_axis(degrees, axis);
    if (space == Space::Self) set_local_rotation(local_rotation_ * turn);
    else set_rotation(turn * rotation());
}

void Transform::rotate_around(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion turn = Quaternion::angle_axis(degrees, axis);
    set_position(point + turn * (position() - point));
    set_rotation(turn * rotation());
}

void Transform::look_at(Vector3 target, Vector3 up) {
    const Vector3 dir = target - position();
    if (dir.sqr_magnitude() < 1e-12f) return;
    set_rotation(Quaternion::look_rotation(dir, up));
}

Vector3 Transform::transform_point(Vector3 local) const {
    const Pose& w = world();
    return w.position + w.rotation * local.scaled(w.scale);
}

Vector3 Transform::inverse_transform_point(Vector3 point) const {
    const Pose& w = world();
    // The way back from a world that does not move: the point less +0 is the point, and the turn adds a zero
    // of some sign to each coordinate, which leaves all but a -0 as they are.
    if (still() && finite(point) && !is_bits(point.x, -0.0f) && !is_bits(point.y, -0.0f) &&
        !is_bits(point.z, -0.0f))
        return point;
    const Vector3 s = w.scale;
    const Vector3 unrotated = w.rotation.inverse() * (point - w.position);
    auto safe_div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safe_div(unrotated.x, s.x), safe_div(unrotated.y, s.y), safe_div(unrotated.z, s.z)};
}

}  // namespace core
