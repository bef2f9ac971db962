#pragma once
// What the menu's race object (lMode) does when it is shown: mode 2 is stored and the race scene (3)
// loads through the loading screen.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class race_loader : public core::Component {
public:
    static constexpr int kRaceScene = 3;

    core::Ref<core::GameObject> loading_panel;
    float waitTime = 3;

    void on_enable() override;
};
