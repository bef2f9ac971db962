#pragma once
// Low and high beam headlights: objects shown while their beam is on.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace vehicle {

class Lights : public core::Component {
public:
    std::vector<core::Ref<core::GameObject>> low_beam;
    std::vector<core::Ref<core::GameObject>> high_beam;
    bool low_beam_on = false;
    bool high_beam_on = false;

    void set_low_beam(bool on);
    void set_high_beam(bool on);
    void lights_on();   // both beams
    void lights_off();

    void awake() override { apply(); }
    void start() override { apply(); }  // the lists may have been filled in after it woke
    void late_update() override;  // follows the flags when they are written directly

private:
    void apply();
    bool shown_low_ = false, shown_high_ = false, applied_ = false;
};

}  // namespace vehicle
