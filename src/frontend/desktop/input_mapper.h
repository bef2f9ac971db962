#pragma once
// Window events into the game: the mouse and touches go to the UI's EventSystem first; a touch then
// also reaches the game's touch input (as on a phone), the mouse only when the UI did not take the
// press. Keys and an SDL game controller feed input::Input, which the vehicle's driver reads whatever
// control scheme is chosen; with the tilt scheme, the controller's left stick (or else the mouse's
// place across the window) stands in for the device's tilt. Esc (or the controller's Start) presses the
// shown pause or back button; typing goes to the focused input field.

#include <cstdint>
#include <map>

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include "frontend/desktop/window.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"

namespace input {
class Input;
}
namespace ui {
class EventSystem;
class Button;
}

namespace frontend {

// The top-most shown, clickable button that pauses or goes back (its object's name or a bound method
// says "pause" or "back"), or null.
ui::Button* find_pause_or_back_button(const core::Engine& engine, core::Vector2 screen);

class InputMapper {
public:
    InputMapper(core::Engine& engine, services::Log& log);
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    // Before the frame's events: ages last frame's input and gives the screen's size.
    void begin_frame(Size drawable, Size window);
    void handle(const SDL_Event& event);
    // After the events: the tilt of this frame.
    void end_frame();

private:
    core::Vector2 to_pixels(float x, float y) const;  // window points to drawable pixels, y down
    core::Vector2 to_input(core::Vector2 pixels) const { return {pixels.x, float(drawable_.height) - pixels.y}; }
    void key(const SDL_KeyboardEvent& key, bool down);
    void press_pause_or_back();
    int finger_index(SDL_FingerID finger, bool allocate);

    core::Engine& engine_;
    services::Log& log_;
    input::Input* input_ = nullptr;
    ui::EventSystem* ui_ = nullptr;
    Size drawable_{1280, 720}, window_{1280, 720};
    core::Vector2 mouse_;
    bool mouse_touch_ = false;  // the left button's press went to the game as a touch
    std::map<SDL_FingerID, int> fingers_;
    SDL_GameController* pad_ = nullptr;
    SDL_JoystickID pad_id_ = -1;
    float stick_x_ = 0;
    bool controllers_ = false;
};

}  // namespace frontend
