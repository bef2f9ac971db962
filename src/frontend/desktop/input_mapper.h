#pragma once
// Window events into the game's input layer (frontend::PlayerInput, which the script runner feeds
// too): SDL's keys, mouse, fingers, text and game controller become the player's keys, pointers and
// gamepad. What is SDL's own stays here: key codes, window points against drawable pixels, finger ids,
// and opening the controller.

#include <map>

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include "frontend/desktop/window.h"
#include "frontend/input/player_input.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"

namespace frontend {

// A press, a move, a key or text, or a game controller's button or stick: what something covering the
// game (a full-screen ad, a share sheet) keeps from it.
bool is_player_input(const SDL_Event& event);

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
    void end_frame() { player_.end_frame(); }

    PlayerInput& player() { return player_; }

private:
    core::Vector2 to_pixels(float x, float y) const;  // window points to drawable pixels, y down
    int finger_index(SDL_FingerID finger, bool allocate);

    services::Log& log_;
    PlayerInput player_;
    Size drawable_{1280, 720}, window_{1280, 720};
    std::map<SDL_FingerID, int> fingers_;
    SDL_GameController* pad_ = nullptr;
    SDL_JoystickID pad_id_ = -1;
    bool controllers_ = false;
};

}  // namespace frontend
