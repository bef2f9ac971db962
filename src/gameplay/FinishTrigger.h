#pragma once
// The finish line of a race. The first of the player's bus and the opponent across it wins; the line stops
// whoever crosses, the bus brakes hard and its controller is switched off half a second later, the race
// clock stops as the bus crosses, and 4 s after a crossing the race panels show the result.
//
// The race is decided once: the opponent first loses it for the player (whether the bus comes in behind
// it or never crosses), the bus first wins it, and a later crossing changes nothing.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace core {
class Camera;
}

class FinishTrigger : public core::Component {
public:
    static constexpr float kResultSeconds = 4, kStopSeconds = 0.5f;

    core::Ref<core::GameObject> particles;
    core::Ref<core::GameObject> cam;
    bool isAI = false;
    bool isPlayer = false;

    void on_enable() override;
    void on_trigger_enter(const core::Collision& other) override;

    void GameWin();
    void GameLose();

private:
    core::Routine stop_bus(core::Ref<core::GameObject> bus);
    void leave_the_race() const;
    bool player_crossed_ = false;
    bool lost_ = false;  // the failure has been reported
};
