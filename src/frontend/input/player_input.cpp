/*
 * Passes reported events on to the game, asking covering_ad() first for keys, text and pointers so
 * that a full-screen ad can take them. Otherwise pointers go to the UI's event system and to
 * input::Input, whose y axis is flipped by to_input. The object remembers which fingers are down,
 * whether the mouse press became a game touch, and the last mouse and stick positions. end_frame
 * turns those last two into a tilt, so it has to run after the frame's events.
 */
#include "frontend/input/player_input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "frontend/input/ad_screen.h"
#include "platform/sdk/ad_networks.h"
#include "platform/ui/button.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/vehicle/controls.h"

namespace frontend {
namespace {

// The game's touch id of the mouse acting as a finger; fingers count from 0.
constexpr int kMouseTouch = 1000;
// Sideways tilt in g that the full stick (or the screen's edge) stands for: full steering lock with the
// driver's default sensitivity.
constexpr float kFullTilt = 0.4f;

// Only `text` is lower-cased, so `word` has to be given in lower case.
bool mentions(std::string_view text, std::string_view word) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find(word) != std::string::npos;
}

// The words match anywhere in a name, so "PauseButton" and "btn_back" both count. Bound methods
// are looked at only when the object's name says nothing.
bool pauses_resumes_or_goes_back(const ui::Button& button) {
    auto says = [](std::string_view t) { return mentions(t, "pause") || mentions(t, "resume") || mentions(t, "back"); };
    if (says(button.game_object().name())) return true;
    for (const ui::Binding& b : button.bindings)
        if (says(b.method)) return true;
    return false;
}

}  // namespace

ui::Button* find_pause_or_back_button(const core::Engine& engine, core::Vector2 screen) {
    const auto items = ui::build_draw_list(engine, screen);
    // Later items are painted over earlier ones, so walking from the end meets the top-most button
    // first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* button = const_cast<ui::Button*>(it->button);
        if (button && button->clickable() && pauses_resumes_or_goes_back(*button)) return button;
    }
    return nullptr;
}

input::Input* PlayerInput::input() const { return engine_.find_service<input::Input>(); }

void PlayerInput::begin_frame(core::Vector2 screen) {
    // Kept for the whole frame: to_input flips y by this height, and end_frame and press_ad
    // measure against it.
    screen_ = screen;
    if (input::Input* in = input()) {
        in->begin_frame();
        in->set_screen_size(int(screen.x), int(screen.y));
    }
    if (auto* ui = engine_.find_service<ui::EventSystem>()) ui->set_screen_size(screen);
}

void PlayerInput::end_frame() {
    input::Input* in = input();
    const auto* settings = engine_.find_service<vehicle::ControlSettings>();
    if (!in || !settings || settings->scheme() != vehicle::ControlScheme::Tilt) return;
    // Maps the mouse's x to -1 at the left edge and 1 at the right: x 960 on a 1280 wide screen
    // gives 0.5, which becomes a tilt of 0.2 g below. An unseen mouse or a zero width gives 0.
    const float across = mouse_seen_ && screen_.x > 0 ? mouse_.x / screen_.x * 2.0f - 1.0f : 0.0f;
    // A connected gamepad replaces the mouse even while its stick rests at 0.
    const float turn = std::clamp(pad_ ? stick_ : across, -1.0f, 1.0f) * kFullTilt;
    // The z part makes the vector 1 g long, pointing down: a turn of 0.4 gives about -0.917. The
    // clamp above keeps the root's argument positive.
    in->set_tilt({turn, 0, -std::sqrt(1.0f - turn * turn)});
}

sdk::AdSurface* PlayerInput::covering_ad() const {
    auto* ads = engine_.find_service<sdk::AdNetworks>();
    return ads && ads->surface().shown() ? &ads->surface() : nullptr;
}

void PlayerInput::key(input::Key key, bool down, bool repeat) {
    if (sdk::AdSurface* ad = covering_ad()) {
        if (down && !repeat && key == input::Key::Escape && ad->close_shown()) ad->close();
        return;
    }
    input::Input* in = input();
    // This has to be asked before set_key below, after which the key would count as held and a
    // first press would look like a repeat.
    if (down && in && in->key(key)) repeat = true;
    if (in && !repeat) in->set_key(key, down);
    if (!down) return;
    // Editing keys belong to the focused field, and Esc there ends the editing rather than pausing.
    auto* ui = engine_.find_service<ui::EventSystem>();
    if (ui && ui->focused_field()) {
        if (key == input::Key::Backspace) ui->key(ui::EditKey::Backspace);
        else if (key == input::Key::Enter) ui->key(ui::EditKey::Enter);
        else if (key == input::Key::Escape) ui->key(ui::EditKey::Escape);
        // Every key stops here while a field has the focus, so Esc cannot reach the pause below.
        // The key state was already passed to the input above.
        return;
    }
    if (key == input::Key::Escape && !repeat) pause_or_back();
}

void PlayerInput::text(std::string_view utf8) {
    if (covering_ad()) return;
    if (auto* ui = engine_.find_service<ui::EventSystem>()) ui->text_input(utf8);
    if (input::Input* in = input()) in->add_text(utf8);
}

void PlayerInput::mouse_move(core::Vector2 at) {
    mouse_ = at;
    mouse_seen_ = true;
    if (covering_ad()) return;
    // The mouse is pointer -1 for the UI, which cannot clash with fingers counted from 0.
    if (auto* ui = engine_.find_service<ui::EventSystem>()) ui->pointer_move(-1, at);
    if (input::Input* in = input()) {
        in->set_mouse_position(to_input(at));
        if (mouse_touch_) in->touch_move(kMouseTouch, to_input(at));
    }
}

void PlayerInput::mouse_button(input::MouseButton button, bool down, core::Vector2 at) {
    mouse_ = at;
    mouse_seen_ = true;
    if (sdk::AdSurface* ad = covering_ad()) {
        // The ad reacts to the release rather than the press, as it does to a lifted finger.
        if (button == input::MouseButton::Left && !down) press_ad(*ad, screen_, at);
        mouse_touch_ = false;
        return;
    }
    input::Input* in = input();
    if (in) {
        in->set_mouse_position(to_input(at));
        in->set_mouse_button(button, down);
    }
    if (button != input::MouseButton::Left) return;
    auto* ui = engine_.find_service<ui::EventSystem>();
    if (down) {
        const bool taken = ui && ui->pointer_down(-1, at);
        if (!taken && in) {
            in->touch_down(kMouseTouch, to_input(at));
            mouse_touch_ = true;
        }
    } else {
        if (ui) ui->pointer_up(-1, at);
        // The flag decides, not the UI's answer to the release, so a press that began on the UI
        // never ends a touch the game did not see begin.
        if (mouse_touch_ && in) in->touch_up(kMouseTouch, to_input(at));
        mouse_touch_ = false;
    }
}

bool PlayerInput::finger_down(int finger, core::Vector2 at) {
    // The finger is recorded before the ad is asked, because finger_up ignores unknown fingers and
    // its lift could then not press the ad's button.
    if (!fingers_.insert(finger).second) return false;
    if (covering_ad()) return true;
    if (auto* ui = engine_.find_service<ui::EventSystem>()) ui->pointer_down(finger, at);
    if (input::Input* in = input()) in->touch_down(finger, to_input(at));
    return true;
}

bool PlayerInput::finger_move(int finger, core::Vector2 at) {
    if (!finger_is_down(finger)) return false;
    if (covering_ad()) return true;
    if (auto* ui = engine_.find_service<ui::EventSystem>()) ui->pointer_move(finger, at);
    if (input::Input* in = input()) in->touch_move(finger, to_input(at));
    return true;
}

bool PlayerInput::finger_up(int finger, core::Vector2 at) {
    if (fingers_.erase(finger) == 0) return false;
    if (sdk::AdSurface* ad = covering_ad()) {
        press_ad(*ad, screen_, at);
        return true;
    }
    if (auto* ui = engine_.find_service<ui::EventSystem>()) ui->pointer_up(finger, at);
    if (input::Input* in = input()) in->touch_up(finger, to_input(at));
    return true;
}

void PlayerInput::gamepad_connected(bool connected) {
    pad_ = connected;
    // Clears the last deflection, so a pad connected again does not steer by it before its first
    // axis event.
    if (!connected) stick_ = 0;
    if (input::Input* in = input()) in->set_gamepad_connected(connected);
}

void PlayerInput::gamepad_axis(input::GamepadAxis axis, float value) {
    // std::clamp lets NaN through, and it would end up in the tilt, so a value that is not finite
    // counts as a centred stick.
    if (axis == input::GamepadAxis::Steer) stick_ = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    if (input::Input* in = input()) in->set_axis(axis, value);
}

void PlayerInput::gamepad_button(input::GamepadButton button, bool down) {
    if (sdk::AdSurface* ad = covering_ad()) {
        if (down && button == input::GamepadButton::Start && ad->close_shown()) ad->close();
        return;
    }
    if (input::Input* in = input()) in->set_gamepad_button(button, down);
    if (down && button == input::GamepadButton::Start) pause_or_back();
}

bool PlayerInput::pause_or_back() {
    ui::Button* button = find_pause_or_back_button(engine_, screen_);
    // False also when a button was found but its click() returned false.
    return button && button->click();
}

}  // namespace frontend
