#pragma once
// A back button that returns to the panel it was given, and hides the panel it sits on.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class nec_selection : public core::Component {
public:
    core::Ref<core::GameObject> pre_panel;

    void set_panel(core::Ref<core::GameObject> panel) { pre_panel = std::move(panel); }
    void nec_back_pressed();
    // After the closing animation ("back", 1.4 s) when the object has an animator; at once otherwise.
    void back_style_pressed();
};
