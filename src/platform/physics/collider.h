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

class Collider : public core::Component {
public:
    bool is_trigger = false;
    core::Vector3 center;  // in the object's local space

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
    // The shape at the given (absolute) scale, centred on the origin.
    virtual std::unique_ptr<btCollisionShape> make_shape(core::Vector3 scale) const = 0;
    // The numbers the shape is built from; a change rebuilds it before the next step.
    virtual core::Vector3 dimensions() const = 0;

    std::unique_ptr<Sim> sim_;
};

class BoxCollider final : public Collider {
public:
    core::Vector3 size = core::Vector3::one();

private:
    std::unique_ptr<btCollisionShape> make_shape(core::Vector3 scale) const override;
    core::Vector3 dimensions() const override { return size; }
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

private:
    std::unique_ptr<btCollisionShape> make_shape(core::Vector3 scale) const override;
    core::Vector3 dimensions() const override { return {radius, 0, 0}; }
};

// Height is end to end, caps included; direction is the axis it lies along: 0 x, 1 y, 2 z.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;

private:
    std::unique_ptr<btCollisionShape> make_shape(core::Vector3 scale) const override;
    core::Vector3 dimensions() const override { return {radius, height, float(direction)}; }
};

}  // namespace physics
