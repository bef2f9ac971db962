/*
 * Finds the button to press on a panel by walking the active objects and comparing the handler
 * names their buttons are bound to with a table for each moment. It only finds the button;
 * pressing it is left to the caller.
 */
#include "autopilot/panels.h"

#include <string_view>

#include "platform/ui/button.h"

namespace autopilot {

namespace {

struct PanelButton {
    PanelMoment moment;
    std::string_view handler;
};

constexpr PanelButton kButtons[] = {
    {PanelMoment::Intro, "callPanelShow"},
    {PanelMoment::AfterWin, "next_btn_pressed"},
    {PanelMoment::AfterWin, "next_park_level"},
    {PanelMoment::AfterWin, "next_park2_level"},
    {PanelMoment::AfterFail, "restart_btn_pressed"},
    {PanelMoment::AfterFail, "Parkrestart_btn_pressed"},
};

// One matching binding is enough, whatever else the button is bound to.
bool handles(const ui::Button& button, PanelMoment moment) {
    for (const ui::Binding& binding : button.bindings)
        for (const PanelButton& b : kButtons)
            if (b.moment == moment && binding.method == b.handler) return true;
    return false;
}

}  // namespace

ui::Button* panel_button(const core::Engine& engine, PanelMoment moment) {
    ui::Button* found = nullptr;
    engine.for_each_active_object([&](core::GameObject& o) {
        for (ui::Button* button : o.get_components<ui::Button>())
            if (handles(*button, moment) && button->clickable()) {
                found = button;
                // Ends the walk, so that a later match does not replace the first.
                return false;
            }
        return true;
    });
    return found;
}

}  // namespace autopilot
