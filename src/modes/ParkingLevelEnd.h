#pragma once
// A fail volume of a parking level (round a line of cones, a barrier): the bus touching it loses the level.

#include "platform/core/component.h"

class ParkingLevelEnd : public core::Component {
public:
    void on_trigger_enter(const core::Collision& other) override;
};
