#pragma once
// A speed zone of a race course: the opponent that drives into it takes `Speed` (km/h) as its AI driver's
// top speed until the next zone. Anything else passing through changes nothing.

#include "platform/core/component.h"

class AISpeed : public core::Component {
public:
    float Speed = 0;

    void on_trigger_enter(const core::Collision& other) override;
};
