#pragma once
// The race clock on the race's screen (RacingMode.GameTime): the time raced so far, m:ss.s. It runs
// while the race HUD is shown, so from the start of the race to its finish, and stands while paused.

#include "platform/core/component.h"

namespace ui {
class Text;
}

class RaceClock : public core::Component {
public:
    float seconds = 0;
    core::Ref<ui::Text> label;

    void update() override;
};
