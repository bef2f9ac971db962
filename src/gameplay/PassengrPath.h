#pragma once
// The trigger on the bus that a boarding passenger (or the parcel carrier) walks into.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class PassengrPath : public core::Component {
public:
    static inline core::Ref<PassengrPath> instance;

    std::vector<core::Ref<core::GameObject>> bags;

    void on_enable() override { instance = core::Ref<PassengrPath>(this); }
    void on_trigger_enter(const core::Collision& other) override;

    static void reset_statics() { instance.reset(); }

private:
    core::Routine boarding(core::Ref<core::GameObject> passenger, bool packages);
};

// The trigger at a drop destination: the first passenger to reach it ends the drop.
class PassengerStop : public core::Component {
public:
    void on_trigger_enter(const core::Collision& other) override;
};
