#pragma once
// A guide arrow that keeps turning toward one target, the same for every arrow.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class parking_sign : public core::Component {
public:
    static inline core::Ref<core::GameObject> park;  // empty until change_arrow sets it

    static void change_arrow(core::GameObject* obj) { park = core::Ref<core::GameObject>(obj); }

    void update() override;

    static void reset_statics() { park.reset(); }
};
