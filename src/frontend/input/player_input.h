#pragma once
// The one way a player's input reaches the game, whoever reports it: the desktop window (InputMapper
// turns SDL events into these calls) and the script runner's `key` and `touch` commands.
//
// Pointers go to the UI's EventSystem first; a finger then also reaches the game's touches (as on a
// phone), the mouse only when the UI did not take the press. Keys and a gamepad feed input::Input, which
// the vehicle's driver reads whatever control scheme is chosen; with the tilt scheme, the gamepad's
// stick (or else the mouse's place across the screen) stands in for the device's tilt. Esc (or the
// gamepad's Start) presses the shown pause, resume or back button; typing and the editing keys go to the
// focused input field, and Esc there ends the editing instead.
//
// While a full-screen ad covers the game the ad has the player's presses, as a phone's ad activity does:
// a click or a finger lifted on its button closes (or skips) it, Esc or the gamepad's Start closes it
// once it can be closed, and nothing reaches the game's UI or input.
//
// Each frame: begin_frame(), this frame's events, end_frame(), then the engine's frame. Positions are
// screen pixels from the top-left corner, y down, as the UI has them; input::Input gets them from the
// bottom-left, y up. Missing services (input::Input, ui::EventSystem, vehicle::ControlSettings) are
// skipped.

#include <set>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/input/input.h"

namespace sdk {
class AdSurface;
}
namespace ui {
class Button;
}

namespace frontend {

// The top-most shown, clickable button that pauses, resumes or goes back (its object's name or a bound
// method says "pause", "resume" or "back"), or null.
ui::Button* find_pause_or_back_button(const core::Engine& engine, core::Vector2 screen);

class PlayerInput {
public:
    explicit PlayerInput(core::Engine& engine) : engine_(engine) {}

    // Ages last frame's input and gives the screen's size in pixels.
    void begin_frame(core::Vector2 screen);
    // The tilt of this frame.
    void end_frame();

    // `repeat`: the system repeats a held key; that edits a focused field again but is no new press. A
    // down for a key already held counts as such a repeat.
    void key(input::Key key, bool down, bool repeat = false);
    void text(std::string_view utf8);

    void mouse_move(core::Vector2 at);
    void mouse_button(input::MouseButton button, bool down, core::Vector2 at);

    // Fingers by number from 0. A finger that goes down twice, or moves or lifts while up, is ignored
    // and gives false.
    bool finger_down(int finger, core::Vector2 at);
    bool finger_move(int finger, core::Vector2 at);
    bool finger_up(int finger, core::Vector2 at);
    bool finger_is_down(int finger) const { return fingers_.contains(finger); }

    void gamepad_connected(bool connected);
    void gamepad_axis(input::GamepadAxis axis, float value);
    // Start pauses or goes back, as Esc does.
    void gamepad_button(input::GamepadButton button, bool down);

    // Presses the shown pause, resume or back button; false when none is shown.
    bool pause_or_back();

    core::Vector2 screen() const { return screen_; }

private:
    input::Input* input() const;
    // The ad screen while a full-screen ad shows, else null.
    sdk::AdSurface* covering_ad() const;
    core::Vector2 to_input(core::Vector2 at) const { return {at.x, screen_.y - at.y}; }

    core::Engine& engine_;
    core::Vector2 screen_{1280, 720};
    core::Vector2 mouse_;
    bool mouse_seen_ = false;   // the mouse has been over the screen; until then it tilts nothing
    bool mouse_touch_ = false;  // the left button's press went to the game as a touch
    bool pad_ = false;
    float stick_ = 0;
    std::set<int> fingers_;
};

}  // namespace frontend
