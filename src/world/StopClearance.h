#pragma once
// Keeps the street life off the level being played: when play is about to begin, the cars whose round
// and the pedestrians whose walk pass one of the placed level's stops, or the bus's start, are sent
// away for this level. So no car stands in a stop's lane or drives through a bus held there, and no
// walker crosses the passengers' way to the door, whatever level a scene's traffic is built for.
//
// It sits on the traffic's root and looks at the cars (moving_car) and walkers (walkingDie with a
// paths::PathFollower) below it.

#include "platform/core/component.h"

class StopClearance : public core::Component {
public:
    float car_clearance = 3.5f;     // metres from a stop's middle to a round: the stop's own lane
    float walker_clearance = 7.0f;  // to a walk: the pavement beside the stop, where passengers wait and walk

    void start() override;
};
