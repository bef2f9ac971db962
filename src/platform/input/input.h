#pragma once
// What the player does this frame: touches, the mouse, keys, a gamepad, the device's tilt, and the size of
// the screen. The front-end (or a test or script) feeds it; the game only reads it.
//
// Each frame, whoever feeds it calls begin_frame() first, then reports this frame's events, then runs
// the engine's frame:
//   input.begin_frame();  /* touch_down/move/up, set_key, set_mouse_position, ... */  engine.frame(dt);
// begin_frame() ages what was "this frame" into "held": pressed and released keys and buttons clear,
// touches that ended or were cancelled go, the others turn stationary, and movement deltas go to zero.
//
// Screen coordinates are pixels from the bottom-left corner, y up (a drag upwards has a positive y).

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace services {
class Log;
}

namespace input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;                  // stays the same while the finger is down
    TouchPhase phase = TouchPhase::Began;
    core::Vector2 position;      // pixels
    core::Vector2 delta;         // movement this frame, pixels
};

// Our own key names, independent of any window system.
enum class Key {
    Up, Down, Left, Right,
    Space, Escape, Enter, Backspace, Tab, LeftShift, RightShift, LeftControl, RightControl,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
std::string_view key_name(Key key);
// "Up", "W", "F5", "Digit3", "Space" ...; empty for an unknown name.
std::optional<Key> key_from_name(std::string_view name);

enum class MouseButton { Left, Right, Middle, Count };

// The driving controls a pad gives: steer -1 (left) .. 1 (right); throttle and brake 0 .. 1.
enum class GamepadAxis { Steer, Throttle, Brake, Count };
enum class GamepadButton { South, East, West, North, Start, Back, LeftShoulder, RightShoulder,
                           DpadUp, DpadDown, DpadLeft, DpadRight, Count };

class Input {
public:
    explicit Input(services::Log& log) : log_(log) {}

    void begin_frame();

    // While blocked (something covers the game, such as a full-screen ad) nothing fed reaches the game:
    // blocking releases every held key and button, cancels the touches and centres the pad's axes, and
    // what is fed until it ends is dropped.
    void set_blocked(bool blocked);
    bool blocked() const { return blocked_; }

    // --- touches -------------------------------------------------------------------------------------
    // A new finger; an id already down is logged and taken as a move.
    void touch_down(int id, core::Vector2 position);
    // Movement adds up over the frame. An id that is not down is logged and ignored.
    void touch_move(int id, core::Vector2 position);
    void touch_up(int id, core::Vector2 position);
    void touch_cancel(int id);

    // Touches of this frame in the order they went down (including those that ended this frame).
    std::span<const Touch> touches() const { return touches_; }
    std::size_t touch_count() const { return touches_.size(); }
    // Null outside 0 .. touch_count() - 1.
    const Touch* touch(std::size_t index) const { return index < touches_.size() ? &touches_[index] : nullptr; }
    const Touch* find_touch(int id) const;

    // --- mouse ---------------------------------------------------------------------------------------
    void set_mouse_position(core::Vector2 position);
    void set_mouse_button(MouseButton button, bool down);
    core::Vector2 mouse_position() const { return mouse_; }
    core::Vector2 mouse_delta() const { return mouse_delta_; }
    bool mouse_button(MouseButton b) const { return mouse_held_[index(b)]; }
    bool mouse_button_pressed(MouseButton b) const { return mouse_pressed_[index(b)]; }
    bool mouse_button_released(MouseButton b) const { return mouse_released_[index(b)]; }

    // --- keys ----------------------------------------------------------------------------------------
    void set_key(Key key, bool down);
    // Typed text of this frame (UTF-8), for input fields.
    void add_text(std::string_view utf8) {
        if (!blocked_) text_ += utf8;
    }
    bool key(Key k) const { return keys_held_[index(k)]; }
    bool key_pressed(Key k) const { return keys_pressed_[index(k)]; }
    bool key_released(Key k) const { return keys_released_[index(k)]; }
    const std::string& text() const { return text_; }

    // --- gamepad -------------------------------------------------------------------------------------
    void set_gamepad_connected(bool connected);
    // Values outside the axis's range are clamped into it; not-a-number is 0.
    void set_axis(GamepadAxis axis, float value);
    void set_gamepad_button(GamepadButton button, bool down);
    bool gamepad_connected() const { return pad_connected_; }
    float axis(GamepadAxis a) const { return axes_[index(a)]; }
    bool gamepad_button(GamepadButton b) const { return pad_held_[index(b)]; }
    bool gamepad_button_pressed(GamepadButton b) const { return pad_pressed_[index(b)]; }

    // --- tilt and screen -----------------------------------------------------------------------------
    // The accelerometer in g, device axes: x to the right of the screen, y to its top, z out of its back.
    // Lying flat, screen up, it reads (0, 0, -1); held upright in landscape and steered, x follows the turn.
    void set_tilt(core::Vector3 acceleration) { tilt_ = acceleration; }
    core::Vector3 tilt() const { return tilt_; }

    // A size below 1 pixel (a minimised window) is logged and the last good size kept.
    void set_screen_size(int width, int height);
    int screen_width() const { return width_; }
    int screen_height() const { return height_; }

private:
    template <class E>
    static std::size_t index(E e) { return std::size_t(e); }
    Touch* find(int id);

    services::Log& log_;

    std::vector<Touch> touches_;
    core::Vector2 mouse_, mouse_delta_;
    std::bitset<std::size_t(MouseButton::Count)> mouse_held_, mouse_pressed_, mouse_released_;
    std::bitset<std::size_t(Key::Count)> keys_held_, keys_pressed_, keys_released_;
    std::string text_;
    bool pad_connected_ = false;
    std::array<float, std::size_t(GamepadAxis::Count)> axes_{};
    std::bitset<std::size_t(GamepadButton::Count)> pad_held_, pad_pressed_;
    core::Vector3 tilt_{0, 0, -1};
    int width_ = 1280, height_ = 720;
    bool blocked_ = false;
    std::set<int> cut_touches_;  // cancelled by a block: their later move and lift are not news
};

}  // namespace input
