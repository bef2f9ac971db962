#pragma once
// A route point: when the bus arrives it runs the pickup, the drop or the finish of the stop.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class passangercontroller : public core::Component {
public:
    static inline core::Ref<passangercontroller> instance;

    bool pickup = false;
    bool dropup = false;
    bool finish = false;
    core::Ref<core::GameObject> dropposition, dropposition1, dropposition2;

    void on_enable() override;
    void on_trigger_enter(const core::Collision& other) override;

    void pickupcontrols(core::GameObject& bus);
    void dropcontrols(core::GameObject& bus);
    void GameCompleted();
    void ShowCallPanel();
    core::Routine disableFadeScreen();
    core::Routine disableFadeScreen(bool nextactive);

    static void reset_statics() { instance.reset(); }
};
