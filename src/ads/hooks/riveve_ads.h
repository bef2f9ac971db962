#pragma once
// The revive panel: its button puts the game back to the in-game panel at full speed. The revive does
// not wait for a rewarded ad.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"

namespace ui {
class Image;
}

class riveve_ads : public core::Component {
public:
    core::Ref<core::GameObject> fail_panel, ingame_panel;
    core::Ref<ui::Image> fill_bar;
    float waitTime = 3;

    void start() override;
    void revive_again();
    // One step of filling the bar over waitTime, or, once full, the fail panel. Nothing starts it.
    core::Routine load_scen();
};
