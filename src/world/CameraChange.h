#pragma once
// A button's switch for an extra camera (the free look): each press shows the camera when it is hidden
// and hides it when it is shown. The camera is hidden when the switch starts.

#include "platform/core/component.h"

class CameraChange : public core::Component {
public:
    static inline core::Ref<CameraChange> instance;

    core::Ref<core::GameObject> cam;
    bool off = true;  // the camera is hidden

    void start() override;
    void changecamera();

    static void reset_statics() { instance.reset(); }
};
