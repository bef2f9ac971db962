#pragma once
// One bus's panel in the garage: its locked look (price and buy button) or its unlocked look.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class gun : public core::Component {
public:
    int gun_no = 0;
    core::Ref<core::GameObject> locked_panel, unlock_panel;
    int temp = 0;

    // Once, when the panel is first shown.
    void awake() override;
    // The unlocked look once the player owns this bus; a bought bus never looks locked again.
    void active_panel();
};
