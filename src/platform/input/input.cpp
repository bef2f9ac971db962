/*
 * Turns the events fed during a frame into state the game can read: what is held, what changed
 * this frame, and how far things moved. Setters compare with the held state and raise the pressed
 * or released flags, which last until begin_frame() clears them. Touches stay in one list through
 * the frame in which they end. A block ends what is held through the same setters, then makes them
 * drop what follows.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/services/log.h"

namespace input {

using services::cat;

namespace {

// Indexed by the Key value, so the order must match the enum. A missing name would leave an empty
// view at the end, which the assert below catches; two names swapped in the middle would still
// compile.
constexpr std::array<std::string_view, std::size_t(Key::Count)> kKeyNames{
    "Up", "Down", "Left", "Right",
    "Space", "Escape", "Enter", "Backspace", "Tab", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
static_assert(kKeyNames.back() == "F12", "one name per key, in the enum's order");

}  // namespace

std::string_view key_name(Key key) {
    const auto i = std::size_t(key);
    return i < kKeyNames.size() ? kKeyNames[i] : std::string_view();
}

std::optional<Key> key_from_name(std::string_view name) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return Key(i);
    return std::nullopt;
}

void Input::begin_frame() {
    // Ended and cancelled touches were kept until now so that the game had a frame in which to see
    // them.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {};
    }
    mouse_delta_ = {};
    mouse_pressed_.reset();
    mouse_released_.reset();
    keys_pressed_.reset();
    keys_released_.reset();
    pad_pressed_.reset();
    text_.clear();
}

// Skips finished touches, so an id can be lifted and pressed again within one frame. The list then
// holds two entries with that id.
Touch* Input::find(int id) {
    for (Touch& t : touches_)
        if (t.id == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

// Finished touches count here, unlike in find(). If an id was reused this frame, the earlier entry
// is returned.
const Touch* Input::find_touch(int id) const {
    for (const Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

void Input::touch_down(int id, core::Vector2 position) {
    if (blocked_) return;
    // A finger lifted during a block never took its id out of the set. Without this, the moves of
    // a new finger with the same id would be dropped.
    cut_touches_.erase(id);
    if (find(id)) {
        log_.warning(cat("input: touch ", id, " went down twice; taken as a move"));
        touch_move(id, position);
        return;
    }
    touches_.push_back({id, TouchPhase::Began, position, {}});
}

void Input::touch_move(int id, core::Vector2 position) {
    if (blocked_ || cut_touches_.count(id)) return;
    Touch* t = find(id);
    if (!t) {
        log_.warning(cat("input: touch ", id, " moved but is not down"));
        return;
    }
    // Measured from the last reported position: x going 10, 14, 20 in one frame adds 4 and 6, for
    // a delta of 10.
    t->delta = t->delta + (position - t->position);
    t->position = position;
    // A touch that began this frame reports that first; the movement is in its delta.
    if (t->phase != TouchPhase::Began && t->delta != core::Vector2{}) t->phase = TouchPhase::Moved;
}

void Input::touch_up(int id, core::Vector2 position) {
    // For a cut touch, erase returns 1, so this one test both swallows the lift and forgets the
    // id.
    if (blocked_ || cut_touches_.erase(id)) return;
    Touch* t = find(id);
    if (!t) {
        log_.warning(cat("input: touch ", id, " lifted but is not down"));
        return;
    }
    t->delta = t->delta + (position - t->position);
    t->position = position;
    t->phase = TouchPhase::Ended;
}

void Input::touch_cancel(int id) {
    if (Touch* t = find(id)) t->phase = TouchPhase::Canceled;
}

void Input::set_mouse_position(core::Vector2 position) {
    mouse_delta_ = mouse_delta_ + (position - mouse_);
    mouse_ = position;
}

void Input::set_mouse_button(MouseButton b, bool down) {
    if (blocked_) return;
    // Only a change counts. Down and up within one frame set both the pressed and the released
    // flag, though the button ends up not held.
    if (mouse_held_[index(b)] == down) return;
    mouse_held_[index(b)] = down;
    (down ? mouse_pressed_ : mouse_released_)[index(b)] = true;
}

void Input::set_key(Key k, bool down) {
    if (blocked_) return;
    // The size check also turns away Key::Count, which is not a key.
    if (index(k) >= keys_held_.size() || keys_held_[index(k)] == down) return;  // key repeat is no new press
    keys_held_[index(k)] = down;
    (down ? keys_pressed_ : keys_released_)[index(k)] = true;
}

void Input::set_gamepad_connected(bool connected) {
    pad_connected_ = connected;
    if (!connected) {
        axes_ = {};
        pad_held_.reset();
    }
}

void Input::set_axis(GamepadAxis a, float value) {
    if (blocked_) return;
    if (index(a) >= axes_.size()) return;
    const float low = a == GamepadAxis::Steer ? -1.0f : 0.0f;
    // Only not-a-number differs from itself, and std::clamp would let it through. An input of -0.4
    // stays as it is for Steer but becomes 0 for Throttle.
    axes_[index(a)] = value != value ? 0.0f : std::clamp(value, low, 1.0f);
}

void Input::set_gamepad_button(GamepadButton b, bool down) {
    if (blocked_) return;
    if (index(b) >= pad_held_.size() || pad_held_[index(b)] == down) return;
    pad_held_[index(b)] = down;
    if (down) pad_pressed_[index(b)] = true;
}

void Input::set_blocked(bool blocked) {
    if (blocked == blocked_) return;
    if (blocked) {
        // What is held now ends now: the game sees the release, as when a phone's screen is covered.
        for (std::size_t k = 0; k < keys_held_.size(); ++k)
            if (keys_held_[k]) set_key(Key(k), false);
        for (std::size_t b = 0; b < mouse_held_.size(); ++b)
            if (mouse_held_[b]) set_mouse_button(MouseButton(b), false);
        // The pad keeps no released flags, so clearing the held state is enough.
        pad_held_.reset();
        axes_ = {};
        for (Touch& t : touches_) {
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
            t.phase = TouchPhase::Canceled;
            // The finger may still be down when the block ends. Its id is remembered so that later
            // moves and the lift are dropped without a warning.
            cut_touches_.insert(t.id);
        }
        text_.clear();
    }
    // Must come last: set_key and set_mouse_button return at once while blocked_ is true, so
    // setting it earlier would leave keys held with no release reported.
    blocked_ = blocked;
}

void Input::set_screen_size(int width, int height) {
    // Both sides are checked before either is stored, so a bad width cannot leave a half-changed
    // size.
    if (width < 1 || height < 1) {
        log_.warning(cat("input: screen size ", width, " x ", height, " ignored; keeping ", width_, " x ", height_));
        return;
    }
    width_ = width;
    height_ = height;
}

}  // namespace input
