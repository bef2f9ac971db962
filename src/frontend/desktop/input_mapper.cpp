#include "frontend/desktop/input_mapper.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include <SDL.h>

#include "platform/input/input.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/vehicle/controls.h"

namespace frontend {
namespace {

// The game's touch id of the mouse acting as a finger; fingers count from 0.
constexpr int kMouseTouch = 1000;
// Sideways tilt in g that the full stick (or the window's edge) stands for: full steering lock with the
// driver's default sensitivity.
constexpr float kFullTilt = 0.4f;

bool mentions(std::string_view text, std::string_view word) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find(word) != std::string::npos;
}

bool pauses_or_goes_back(const ui::Button& button) {
    auto says = [](std::string_view t) { return mentions(t, "pause") || mentions(t, "back"); };
    if (says(button.game_object().name())) return true;
    for (const ui::Binding& b : button.bindings)
        if (says(b.method)) return true;
    return false;
}

std::optional<input::Key> map_key(SDL_Keycode k) {
    using input::Key;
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

float axis_value(Sint16 v) { return std::clamp(float(v) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

ui::Button* find_pause_or_back_button(const core::Engine& engine, core::Vector2 screen) {
    const auto items = ui::build_draw_list(engine, screen);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* button = const_cast<ui::Button*>(it->button);
        if (button && button->clickable() && pauses_or_goes_back(*button)) return button;
    }
    return nullptr;
}

InputMapper::InputMapper(core::Engine& engine, services::Log& log) : engine_(engine), log_(log) {
    input_ = engine.find_service<input::Input>();
    ui_ = engine.find_service<ui::EventSystem>();
    // Touches are touches and the mouse is the mouse: no synthetic events of one from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllers_) log.info(services::cat("input: no game controller support: ", SDL_GetError()));
}

InputMapper::~InputMapper() {
    if (pad_) SDL_GameControllerClose(pad_);
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void InputMapper::begin_frame(Size drawable, Size window) {
    drawable_ = drawable;
    window_ = window;
    if (input_) {
        input_->begin_frame();
        input_->set_screen_size(drawable.width, drawable.height);
    }
    if (ui_) ui_->set_screen_size({float(drawable.width), float(drawable.height)});
}

core::Vector2 InputMapper::to_pixels(float x, float y) const {
    const float sx = window_.width > 0 ? float(drawable_.width) / float(window_.width) : 1.0f;
    const float sy = window_.height > 0 ? float(drawable_.height) / float(window_.height) : 1.0f;
    return {x * sx, y * sy};
}

int InputMapper::finger_index(SDL_FingerID finger, bool allocate) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    int index = 0;
    for (bool taken = true; taken; ++index) {
        taken = false;
        for (const auto& [id, i] : fingers_) taken = taken || i == index;
        if (!taken) break;
    }
    fingers_[finger] = index;
    return index;
}

void InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        mouse_ = to_pixels(float(e.motion.x), float(e.motion.y));
        if (ui_) ui_->pointer_move(-1, mouse_);
        if (input_) {
            input_->set_mouse_position(to_input(mouse_));
            if (mouse_touch_) input_->touch_move(kMouseTouch, to_input(mouse_));
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        mouse_ = to_pixels(float(e.button.x), float(e.button.y));
        if (input_) {
            input_->set_mouse_position(to_input(mouse_));
            const auto button = e.button.button == SDL_BUTTON_LEFT    ? input::MouseButton::Left
                                : e.button.button == SDL_BUTTON_RIGHT ? input::MouseButton::Right
                                                                      : input::MouseButton::Middle;
            input_->set_mouse_button(button, down);
        }
        if (e.button.button != SDL_BUTTON_LEFT) break;
        if (down) {
            const bool taken = ui_ && ui_->pointer_down(-1, mouse_);
            if (!taken && input_) {
                input_->touch_down(kMouseTouch, to_input(mouse_));
                mouse_touch_ = true;
            }
        } else {
            if (ui_) ui_->pointer_up(-1, mouse_);
            if (mouse_touch_ && input_) input_->touch_up(kMouseTouch, to_input(mouse_));
            mouse_touch_ = false;
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const core::Vector2 at{e.tfinger.x * float(drawable_.width), e.tfinger.y * float(drawable_.height)};
        const int index = finger_index(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (index < 0) break;
        if (e.type == SDL_FINGERDOWN) {
            if (ui_) ui_->pointer_down(index, at);
            if (input_) input_->touch_down(index, to_input(at));
        } else if (e.type == SDL_FINGERMOTION) {
            if (ui_) ui_->pointer_move(index, at);
            if (input_) input_->touch_move(index, to_input(at));
        } else {
            if (ui_) ui_->pointer_up(index, at);
            if (input_) input_->touch_up(index, to_input(at));
            fingers_.erase(e.tfinger.fingerId);
        }
        break;
    }
    case SDL_TEXTINPUT:
        if (ui_) ui_->text_input(e.text.text);
        if (input_) input_->add_text(e.text.text);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        key(e.key, e.type == SDL_KEYDOWN);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        if (!pad_) {
            pad_ = SDL_GameControllerOpen(e.cdevice.which);
            if (pad_) {
                pad_id_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
                log_.info(services::cat("input: game controller \"", SDL_GameControllerName(pad_), "\" connected"));
                if (input_) input_->set_gamepad_connected(true);
            } else {
                log_.warning(services::cat("input: cannot open game controller ", e.cdevice.which, ": ", SDL_GetError()));
            }
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (pad_ && e.cdevice.which == pad_id_) {
            SDL_GameControllerClose(pad_);
            pad_ = nullptr;
            pad_id_ = -1;
            stick_x_ = 0;
            if (input_) input_->set_gamepad_connected(false);
        }
        break;
    case SDL_CONTROLLERAXISMOTION: {
        if (e.caxis.which != pad_id_ || !input_) break;
        const float v = axis_value(e.caxis.value);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            stick_x_ = v;
            input_->set_axis(input::GamepadAxis::Steer, v);
        } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
            input_->set_axis(input::GamepadAxis::Throttle, v);
        } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
            input_->set_axis(input::GamepadAxis::Brake, v);
        }
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        if (e.cbutton.which != pad_id_) break;
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        if (const auto b = map_pad_button(e.cbutton.button); b && input_) input_->set_gamepad_button(*b, down);
        if (down && e.cbutton.button == SDL_CONTROLLER_BUTTON_START) press_pause_or_back();
        break;
    }
    default:
        break;
    }
}

void InputMapper::key(const SDL_KeyboardEvent& k, bool down) {
    const auto mapped = map_key(k.keysym.sym);
    if (mapped && input_ && !k.repeat) input_->set_key(*mapped, down);
    if (!down) return;
    // Editing keys belong to the focused field, and Esc there ends the editing rather than pausing.
    if (ui_ && ui_->focused_field()) {
        if (k.keysym.sym == SDLK_BACKSPACE) ui_->key(ui::EditKey::Backspace);
        else if (k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) ui_->key(ui::EditKey::Enter);
        else if (k.keysym.sym == SDLK_ESCAPE) ui_->key(ui::EditKey::Escape);
        return;
    }
    if (k.keysym.sym == SDLK_ESCAPE && !k.repeat) press_pause_or_back();
}

void InputMapper::press_pause_or_back() {
    const core::Vector2 screen{float(drawable_.width), float(drawable_.height)};
    if (ui::Button* button = find_pause_or_back_button(engine_, screen)) button->click();
}

void InputMapper::end_frame() {
    if (!input_) return;
    const auto* settings = engine_.find_service<vehicle::ControlSettings>();
    if (!settings || settings->scheme() != vehicle::ControlScheme::Tilt) return;
    const float across = drawable_.width > 0 ? mouse_.x / float(drawable_.width) * 2.0f - 1.0f : 0.0f;
    const float turn = std::clamp(pad_ ? stick_x_ : across, -1.0f, 1.0f) * kFullTilt;
    input_->set_tilt({turn, 0, -std::sqrt(1.0f - turn * turn)});
}

}  // namespace frontend
