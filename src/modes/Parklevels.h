#pragma once
// The parking bay of a parking level: the bus reaching its volume is parked there, held still under the
// parking view, and the level is won 3 s later.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class Parklevels : public core::Component {
public:
    static inline core::Ref<Parklevels> instance;

    core::Ref<core::GameObject> cam;    // the parking view: off while driving, on once parked
    core::Ref<core::GameObject> arrow;  // the guide arrow to the bay: off once parked

    void awake() override { instance = core::Ref<Parklevels>(this); }
    void on_trigger_enter(const core::Collision& other) override;

    // Waits 3 s of real time (so also while paused), then hands the win to the panels.
    void WaitWinGame();

    static void reset_statics() { instance.reset(); }

private:
    core::Routine wait_win_game();
};
