#pragma once
// A passenger figure that walks toward up to three targets, a fixed share of the remaining way each
// frame of real time, so it walks on while the game is paused.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class passangerMovement : public core::Component {
public:
    static inline core::Ref<passangerMovement> instance;

    std::vector<core::Ref<core::GameObject>> bag;
    core::Ref<core::GameObject> target, target1, target2;
    float movementSpeed = 2.0f;

    void on_enable() override;
    void update() override;

    static void reset_statics() { instance.reset(); }

private:
    void approach(const core::Ref<core::GameObject>& goal, float rate, float dt);
};

// Kept for the scene data that carries it; both of its handlers do nothing.
class passangerMove : public core::Component {
public:
    void start() override {}
    void on_trigger_enter(const core::Collision&) override {}
};
