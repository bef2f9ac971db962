/*
 * Turns SDL events into calls on PlayerInput, translating codes and coordinates on the way. Each
 * frame, begin_frame() stores the drawable and window sizes, handle() takes the events one by one,
 * and end_frame() closes the frame. handle() looks up keys, pad buttons and axes in small mapping
 * functions and drops those with no counterpart. Between events it keeps the finger ids in use and
 * at most one open controller, whose instance id filters the pad events.
 */
#include "frontend/desktop/input_mapper.h"

#include <algorithm>

#include <SDL.h>

namespace frontend {
namespace {

// Works on key codes rather than scancodes, so a letter follows the player's keyboard layout and
// not the key's place on the board.
std::optional<input::Key> map_key(SDL_Keycode k) {
    using input::Key;
    // SDL's codes for these three runs are consecutive, so an offset is enough as long as
    // input::Key keeps A to Z, Digit0 to Digit9 and F1 to F12 consecutive too. SDLK_c, for
    // instance, is 2 past SDLK_a and gives the value of Key::A plus 2.
    if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Digit0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    // Both Enter keys become one key, so the game cannot tell them apart.
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    default: return std::nullopt;
    }
}

// SDL names the face buttons by letter and the game by position. Buttons without a case, such as
// the stick clicks, give nothing and are dropped by handle().
std::optional<input::GamepadButton> map_pad_button(Uint8 b) {
    using input::GamepadButton;
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    default: return std::nullopt;
    }
}

// The right stick and the left stick's vertical axis have no case and are ignored. SDL's triggers
// rest at 0, so throttle and brake run from 0 to 1 while steering runs from -1 to 1.
std::optional<input::GamepadAxis> map_pad_axis(Uint8 a) {
    switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return input::GamepadAxis::Steer;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return input::GamepadAxis::Throttle;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return input::GamepadAxis::Brake;
    default: return std::nullopt;
    }
}

// Unlike the other mappings this one has no empty result: side buttons count as Middle as well.
input::MouseButton map_mouse_button(Uint8 b) {
    return b == SDL_BUTTON_LEFT ? input::MouseButton::Left
           : b == SDL_BUTTON_RIGHT ? input::MouseButton::Right
                                   : input::MouseButton::Middle;
}

// The clamp is for the uneven range of a signed 16-bit value: -32768 / 32767 is slightly below -1
// and becomes -1, while 32767 gives exactly 1.
float axis_value(Sint16 v) { return std::clamp(float(v) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

InputMapper::InputMapper(core::Engine& engine, services::Log& log) : log_(log), player_(engine) {
    // Touches are touches and the mouse is the mouse: no synthetic events of one from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A failure here is logged and no more; keys, mouse and touch work without it. The flag makes
    // the destructor quit the subsystem just when this call started it.
    controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllers_) log.info(services::cat("input: no game controller support: ", SDL_GetError()));
}

InputMapper::~InputMapper() {
    // The controller has to be closed before the subsystem it belongs to is shut down.
    if (pad_) SDL_GameControllerClose(pad_);
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The player is given the drawable's size because handle() passes positions in drawable pixels
// too; the window's size is kept for converting mouse points.
void InputMapper::begin_frame(Size drawable, Size window) {
    drawable_ = drawable;
    window_ = window;
    player_.begin_frame({float(drawable.width), float(drawable.height)});
}

core::Vector2 InputMapper::to_pixels(float x, float y) const {
    // With a 1280 x 720 window over a 2560 x 1440 drawable both factors are 2, so the point (100,
    // 50) becomes (200, 100). A window of zero width or height gets the factor 1 instead of a
    // division by zero.
    const float sx = window_.width > 0 ? float(drawable_.width) / float(window_.width) : 1.0f;
    const float sy = window_.height > 0 ? float(drawable_.height) / float(window_.height) : 1.0f;
    return {x * sx, y * sy};
}

// SDL's finger ids are arbitrary numbers, while the player wants small indices. A known finger
// keeps its index until it lifts; an unknown one gets an index if allocate is set and -1
// otherwise.
int InputMapper::finger_index(SDL_FingerID finger, bool allocate) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // Takes the lowest index not held down: with 0 and 2 down the new finger becomes 1. It asks
    // the player and not the map, so fingers put down by other code through player() are avoided
    // too.
    int index = 0;
    while (player_.finger_is_down(index)) ++index;
    fingers_[finger] = index;
    return index;
}

void InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
        // Mouse events that SDL made from a touch are skipped, or one finger would act as both a
        // finger and a mouse.
        if (e.motion.which != SDL_TOUCH_MOUSEID) player_.mouse_move(to_pixels(float(e.motion.x), float(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID)
            player_.mouse_button(map_mouse_button(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                 to_pixels(float(e.button.x), float(e.button.y)));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives touch positions as fractions of the window, so they scale by the drawable
        // directly and skip to_pixels(): (0.5, 0.25) on 1280 x 720 is (640, 180).
        const core::Vector2 at{e.tfinger.x * float(drawable_.width), e.tfinger.y * float(drawable_.height)};
        const int index = finger_index(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        // A move or lift of a finger whose press was not seen here has no index and is dropped.
        if (index < 0) break;
        if (e.type == SDL_FINGERDOWN) {
            player_.finger_down(index, at);
        } else if (e.type == SDL_FINGERMOTION) {
            player_.finger_move(index, at);
        } else {
            player_.finger_up(index, at);
            // Forgotten after the lift has been passed on. A stale entry would hand a returning id
            // its old index even if another finger had taken it meanwhile.
            fingers_.erase(e.tfinger.fingerId);
        }
        break;
    }
    case SDL_TEXTINPUT:
        player_.text(e.text.text);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (const auto key = map_key(e.key.keysym.sym)) player_.key(*key, e.type == SDL_KEYDOWN, e.key.repeat != 0);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // The first controller that opens is used and further ones are ignored while it stays
        // open. In this event `which` is a device index; the later events carry an instance id,
        // hence pad_id_.
        if (!pad_) {
            pad_ = SDL_GameControllerOpen(e.cdevice.which);
            if (pad_) {
                pad_id_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
                log_.info(services::cat("input: game controller \"", SDL_GameControllerName(pad_), "\" connected"));
                player_.gamepad_connected(true);
            } else {
                // pad_ stays null here, so the next controller added is tried afresh.
                log_.warning(services::cat("input: cannot open game controller ", e.cdevice.which, ": ", SDL_GetError()));
            }
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (pad_ && e.cdevice.which == pad_id_) {
            SDL_GameControllerClose(pad_);
            pad_ = nullptr;
            // No controller has the instance id -1, so pad events arriving without an open
            // controller fail the comparisons below.
            pad_id_ = -1;
            player_.gamepad_connected(false);
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.which != pad_id_) break;
        if (const auto axis = map_pad_axis(e.caxis.axis)) player_.gamepad_axis(*axis, axis_value(e.caxis.value));
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.which != pad_id_) break;
        if (const auto b = map_pad_button(e.cbutton.button)) player_.gamepad_button(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    default:
        break;
    }
}

// Controllers being added or removed are not counted, so a caller that holds back player input can
// still let handle() open and close them. The mouse wheel is counted although handle() does
// nothing with it.
bool is_player_input(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEMOTION: case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION: case SDL_KEYDOWN: case SDL_KEYUP:
    case SDL_TEXTINPUT: case SDL_CONTROLLERBUTTONDOWN: case SDL_CONTROLLERBUTTONUP: case SDL_CONTROLLERAXISMOTION:
        return true;
    default:
        return false;
    }
}

}  // namespace frontend
