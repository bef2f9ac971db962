#pragma once
// A pick-point camera zone: its camera view is shown while the bus's door sensor (tagged "cube") is inside.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class BusPark : public core::Component {
public:
    core::Ref<core::GameObject> PickPointcamera;

    void on_trigger_enter(const core::Collision& other) override;
    // Any body leaving, the bus's sensor or not, puts the view away.
    void on_trigger_exit(const core::Collision& other) override;
};
