#pragma once
// The driving HUD's read-outs, every frame while the HUD is shown: Fuel is the countdown's share of the
// level's time limit, Trip the stops done of the level's stops, and the label tells how far the stop that
// the guide arrow points at (the object tagged "direction") lies from the bus.

#include <string>

#include "platform/core/component.h"
#include "platform/core/tagged_object.h"

namespace ui {
class Image;
class Text;
}  // namespace ui

class DrivingHud : public core::Component {
public:
    core::Ref<ui::Image> fuel, trip;
    core::Ref<ui::Text> stop_distance;

    void update() override;

    // "Stop 240 m", to the nearest 10 m from 100 m on; empty for a negative distance (no stop).
    static std::string distance_text(float metres);

private:
    core::TaggedObject bus_{"Player"}, stop_{"direction"};
};
