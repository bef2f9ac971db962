#pragma once
// Box, sphere and capsule colliders: solid or trigger, with a centre and a size in the object's local
// space, scaled by the object's scale when the collider joins the world. A collider under a body (on
// its object or below) moves with that body; one without a body is static, and moving its object by
// hand is honoured at the next step. A collider under a body keeps the place and scale it had on the
// body when it joined; changing its fields (or the body's centre of mass) rebuilds it there.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

class btCollisionShape;

namespace physics {

class Body;
class Collider;

// A setting the collider's shape is built from. It reads as its value; a write tells the collider's
// world to compare the shapes with their settings before the next step, which it otherwise skips.
template <class T>
class ShapeSetting {
public:
    ShapeSetting(Collider& owner, T value) : owner_(&owner), value_(value) {}
    ShapeSetting(const ShapeSetting&) = delete;
    ShapeSetting& operator=(const ShapeSetting& other) { return *this = other.value_; }
    ShapeSetting& operator=(const T& value);

    operator const T&() const { return value_; }
    const T& get() const { return value_; }

private:
    Collider* owner_;
    T value_;
};

class Collider : public core::Component {
public:
    ShapeSetting<bool> is_trigger{*this, false};
    ShapeSetting<core::Vector3> center{*this, {}};  // in the object's local space

    Collider(const Collider& other);  // the settings only
    ~Collider() override;

    // The body this collider moves with, once the world has placed it (null for a static collider).
    Body* attached_body() const;
    bool in_world() const;

    void on_enable() override;
    void on_disable() override;

    struct Sim;  // Bullet-side state, kept by the world

protected:
    Collider();

private:
    friend class World;
    template <class T>
    friend class ShapeSetting;
    void shape_setting_written();
    // The shape at the given (absolute) scale, centred on the origin.
    virtual std::unique_ptr<btCollisionShape> make_shape(core::Vector3 scale) const = 0;
    // The numbers the shape is built from; a change rebuilds it before the next step.
    virtual core::Vector3 dimensions() const = 0;

    std::unique_ptr<Sim> sim_;
};

template <class T>
ShapeSetting<T>& ShapeSetting<T>::operator=(const T& value) {
    value_ = value;
    owner_->shape_setting_written();
    return *this;
}

class BoxCollider final : public Collider {
public:
    ShapeSetting<core::Vector3> size{*this, core::Vector3::one()};

    BoxCollider() = default;
    BoxCollider(const BoxCollider& other) : Collider(other), size(*this, other.size) {}

private:
    std::unique_ptr<btCollisionShape> make_shape(core::Vector3 scale) const override;
    core::Vector3 dimensions() const override { return size; }
};

class SphereCollider final : public Collider {
public:
    ShapeSetting<float> radius{*this, 0.5f};

    SphereCollider() = default;
    SphereCollider(const SphereCollider& other) : Collider(other), radius(*this, other.radius) {}

private:
    std::unique_ptr<btCollisionShape> make_shape(core::Vector3 scale) const override;
    core::Vector3 dimensions() const override { return {radius.get(), 0, 0}; }
};

// Height is end to end, caps included; direction is the axis it lies along: 0 x, 1 y, 2 z.
class CapsuleCollider final : public Collider {
public:
    ShapeSetting<float> radius{*this, 0.5f};
    ShapeSetting<float> height{*this, 2};
    ShapeSetting<int> direction{*this, 1};

    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider& other)
        : Collider(other), radius(*this, other.radius), height(*this, other.height), direction(*this, other.direction) {}

private:
    std::unique_ptr<btCollisionShape> make_shape(core::Vector3 scale) const override;
    core::Vector3 dimensions() const override { return {radius.get(), height.get(), float(direction.get())}; }
};

}  // namespace physics
