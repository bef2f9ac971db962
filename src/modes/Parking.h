#pragma once
// A timed stop zone of a parking level: the bus entering it is held (nothing here lets it go again; the
// boarding at the same stop does), its driving controls go, and the countdown gains 20 s.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class Parking : public core::Component {
public:
    static inline core::Ref<Parking> instance;

    std::vector<core::Ref<core::GameObject>> passengers;  // the zone's figures, hidden when it appears
    core::Ref<core::GameObject> playerCar;                // the bus, as found when the zone appeared

    void on_enable() override;
    void on_trigger_enter(const core::Collision& other) override;

    static void reset_statics() { instance.reset(); }
};
