#pragma once
// A route point: when the bus arrives it runs the pickup, the drop or the finish of the stop.

#include <utility>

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
    // The call to the next stop is over (the bus reached a stop, was put back, or the drive ended): the
    // banner goes, and no drop still waiting to put it up will.
    static void answer_call();
    core::Routine disableFadeScreen();
    core::Routine disableFadeScreen(bool nextactive);

    // True for the first call after the bus has stopped here to drop passengers, false after: the first
    // passenger to reach a destination ends the drop.
    bool end_alighting() { return std::exchange(alighting_, false); }

    static void reset_statics() { instance.reset(); }

private:
    bool alighting_ = false;
    bool calling_ = false;  // a drop here will put the call banner up once its fade ends
    void lay_destinations_round(const core::GameObject& bus);
};
