#pragma once
// The race clock on the race's screen (RacingMode.GameTime): the time raced so far, m:ss.s. It runs
// while the race HUD is shown, from the start of the race, stands while paused, and stops for good when
// the player's bus crosses the finish line (the line stops it).

#include "platform/core/component.h"

namespace ui {
class Text;
}

class RaceClock : public core::Component {
public:
    float seconds = 0;
    core::Ref<ui::Text> label;
    bool stopped = false;

    void update() override;
};
