#pragma once
// The panel buttons the autopilot presses, as a player would: found by the handler they are bound to,
// pressed only while shown and interactable. A mode whose panels name their handlers differently adds
// its names to the table in panels.cpp.

#include "platform/core/engine.h"

namespace ui {
class Button;
}

namespace autopilot {

enum class PanelMoment {
    Intro,      // the level waits on its intro: start it
    AfterWin,   // the success panel: on to the next level
    AfterFail,  // the fail panel: try again
};

// The first shown, interactable button bound to a handler of that moment, or null.
ui::Button* panel_button(const core::Engine& engine, PanelMoment moment);

}  // namespace autopilot
