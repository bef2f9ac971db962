#pragma once
// The guide arrow. Every frame it turns, level, toward the object tagged "direction" (the stop ahead),
// and does not turn while there is none.
//
// Riding with a carrier (the first object tagged `carrier_tag`, the bus), it first travels along:
// `ahead` metres in front of the carrier and `height` metres above it, and leans `lean` degrees back
// about the carrier's right-hand axis, so that from a view behind the carrier it faces the eye and points
// up the screen to a stop ahead, to the side for a stop to the side. With no carrier it stays where it is.

#include <string>

#include "platform/core/component.h"
#include "platform/core/tagged_object.h"

class ArrowLookUp : public core::Component {
public:
    std::string carrier_tag;  // empty: the arrow keeps its own place
    float ahead = 0;
    float height = 0;
    float lean = 0;  // degrees

    void update() override;

private:
    core::TaggedObject carrier_{""}, target_{"direction"};
};
