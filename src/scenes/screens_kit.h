#pragma once
// The screens that the gameplay scenes share (the passenger city, the parking academy, the snowed-in city),
// and their pieces: the driving HUD with its pause button and three control layouts, the countdown, the
// level label and the fade screen; the call banner, the pause panel with the control choice and the
// in-game ads, the fail, success and resume panels, and the loading panel that next and restart load
// through. Each scene gives the words and its next button, and adds its intro panel in between and what
// its own HUD holds more. The race builds its own HUD and takes the panels and the driving controls.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class GameStarter;
class InGamePanels;
namespace ui {
class Text;
}

namespace scenes::kit {

// The on-screen controls under `controls`: one MobileControls for all three layouts, whose buttons press
// and release through it. Returns the layouts in the order of the "controls" setting: touch buttons,
// steering wheel, tilt.
std::vector<core::Ref<core::GameObject>> driving_controls(core::GameObject& controls);

// A row of buttons along the panel's bottom edge: {"Next Button", "next_btn_pressed"} makes a button named
// "Next Button", captioned "Next", that calls that method on `target`.
void panel_buttons(core::GameObject& panel, core::Component& target,
                   std::initializer_list<std::pair<const char*, const char*>> buttons);

struct IngameWords {
    std::string call;          // the call banner
    std::string failed;        // the fail panel's title
    std::string fail_hint;     // a line below it; empty for none
    std::string succeeded;     // the success panel's title
    const char* next = "";     // the panels' handler of the success panel's next button
    int scene = 0;             // the scene restart loads (sceneNo), next loads and the loading panel holds
    // With a scene here, the loading panel holds it instead, with its bar: where a button that shows the
    // panel without setting it first leaves to (the snow panels' home button, to the menu).
    int loading_scene = -1;
};

struct IngameScreens {
    core::GameObject* hud = nullptr;
    core::GameObject* controls = nullptr;
    core::GameObject* countdown = nullptr;
    core::GameObject* level_label = nullptr;
    core::GameObject* fade = nullptr;
    ui::Text* fade_caption = nullptr;
    core::GameObject* call = nullptr;
    core::GameObject* loading = nullptr;
};

// The HUD (hidden until play begins, with its pause button and camera switch: view_kit.h), the countdown,
// the level label and the fade screen, in that order
// under `canvas_root`: what a scene's intro panel lies over.
IngameScreens driving_screens(core::GameObject& canvas_root, InGamePanels& gui);
// The call banner and the panels after it, over everything made before; fills the panel fields of `gui`.
// The race fills them for its own controller too.
void ingame_panels(core::GameObject& canvas_root, InGamePanels& gui, IngameScreens& screens, const IngameWords& words);
// The starter's references to the screens above.
void hand_to_starter(GameStarter& starter, const IngameScreens& screens);

}  // namespace scenes::kit
