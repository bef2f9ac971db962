#pragma once
// The race's intro cut-scene: its camera flies over the grid, from high in front of the buses down to
// behind them, in the object's own frame (the course's cut-scene point), easing in and out over `seconds`.
// It draws over the driving camera until the starter takes it away.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

class IntroFlyover : public core::Component {
public:
    core::Ref<core::GameObject> camera;  // a child with a camera of a higher depth than the driving one
    core::Vector3 from{-24, 16, 46}, to{0, 4.5f, -17};
    core::Vector3 look_from{0, 1, 0}, look_to{0, 1.5f, 8};
    float seconds = 3.8f;
    float elapsed = 0;

    void on_enable() override { place(); }
    void late_update() override;

private:
    void place();
};
