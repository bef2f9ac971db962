#pragma once
// The race camera's speed effect: it registers itself and takes its own camera; the rest is scene data.

#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

class NitroEffect : public core::Component {
public:
    static inline core::Ref<NitroEffect> instance;

    core::Ref<core::Camera> myCam;
    core::Ref<core::GameObject> target;
    float fovSpeed = 0;

    void on_enable() override { instance = core::Ref<NitroEffect>(this); }
    void start() override { myCam = core::Ref<core::Camera>(game_object().get_component<core::Camera>()); }

    static void reset_statics() { instance.reset(); }
};
