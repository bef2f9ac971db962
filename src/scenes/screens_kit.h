#pragma once
// Pieces that the gameplay scenes' screens share: the on-screen driving controls and a panel's row of
// buttons.

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace scenes::kit {

// The on-screen controls under `controls`: one MobileControls for all three layouts, whose buttons press
// and release through it. Returns the layouts in the order of the "controls" setting: touch buttons,
// steering wheel, tilt.
std::vector<core::Ref<core::GameObject>> driving_controls(core::GameObject& controls);

// A row of buttons along the panel's bottom edge: {"Next Button", "next_btn_pressed"} makes a button named
// "Next Button", captioned "Next", that calls that method on `target`.
void panel_buttons(core::GameObject& panel, core::Component& target,
                   std::initializer_list<std::pair<const char*, const char*>> buttons);

}  // namespace scenes::kit
