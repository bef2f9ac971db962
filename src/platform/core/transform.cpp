#include "platform/core/transform.h"

#include "platform/core/game_object.h"

namespace core {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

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

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transform_point(local_position_) : local_position_;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * local_rotation_ : local_rotation_;
}

Vector3 Transform::lossy_scale() const {
    const Transform* p = parent();
    return p ? p->lossy_scale().scaled(local_scale_) : local_scale_;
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
    return position() + rotation() * local.scaled(lossy_scale());
}

Vector3 Transform::inverse_transform_point(Vector3 world) const {
    const Vector3 s = lossy_scale();
    const Vector3 unrotated = rotation().inverse() * (world - position());
    auto safe_div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safe_div(unrotated.x, s.x), safe_div(unrotated.y, s.y), safe_div(unrotated.z, s.z)};
}

std::uint64_t Transform::version() const {
    const Transform* p = parent();
    return own_version_ + (p ? p->version() : 0);
}

}  // namespace core
