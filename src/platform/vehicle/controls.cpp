/*
 * Turns touch controls, tilt, keyboard and gamepad into one DriverInput. The on-screen controls
 * hold the state of their buttons and wheel and enter themselves in ControlSettings while enabled.
 * In each fixed update PlayerDriver reads them under the chosen scheme, lays keys and gamepad on
 * top and replaces the controller's whole input.
 */
#include "platform/vehicle/controls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace vehicle {

// The range has to match the values of ControlScheme, as the number is cast straight to it.
bool ControlSettings::select(int number) {
    if (number < 0 || number > 2) return false;
    scheme_ = ControlScheme(number);
    return true;
}

void MobileControls::set_wheel(float turn) { wheel_ = std::isfinite(turn) ? std::clamp(turn, -1.0f, 1.0f) : 0.0f; }

// Hiding the controls runs this, so a button held at that moment is not still pressed when they
// are shown again.
void MobileControls::release_all() {
    gas_ = brake_ = left_ = right_ = handbrake_ = false;
    wheel_ = 0;
}

DriverInput MobileControls::read(ControlScheme scheme, float tilt_steer) const {
    DriverInput in;
    in.throttle = gas_ ? 1.0f : 0.0f;
    in.brake = brake_ ? 1.0f : 0.0f;
    in.handbrake = handbrake_;
    switch (scheme) {
        // Left and right held together cancel out to 0.
        case ControlScheme::TouchButtons: in.steer = float(right_) - float(left_); break;
        case ControlScheme::SteeringWheel: in.steer = wheel_; break;
        case ControlScheme::Tilt: in.steer = tilt_steer; break;
    }
    return in;
}

void MobileControls::on_enable() {
    // The controls enabled last take the place of earlier ones.
    if (auto* settings = engine().find_service<ControlSettings>()) settings->mobile_ = core::Ref<MobileControls>(*this);
}

void MobileControls::on_disable() {
    release_all();
    // Cleared only if the entry is still this one: when B was shown after A, hiding A must leave B
    // in place.
    if (auto* settings = engine().find_service<ControlSettings>(); settings && settings->mobile_.get() == this)
        settings->mobile_.reset();
}

float PlayerDriver::tilt_steer() const {
    const auto* in = engine().find_service<input::Input>();
    if (!in) return 0;
    const float x = in->tilt().x;
    if (!std::isfinite(x) || std::abs(x) <= tilt_dead_zone) return 0;
    // The dead zone is taken off so steering grows from 0 at its edge without a jump. With the
    // defaults a tilt of 0.25 gives 0.2 * 2.5 = 0.5, and full lock comes at 0.45.
    const float beyond = x > 0 ? x - tilt_dead_zone : x + tilt_dead_zone;
    return std::clamp(beyond * tilt_sensitivity, -1.0f, 1.0f);
}

DriverInput PlayerDriver::read() const {
    const auto* settings = engine().find_service<ControlSettings>();
    DriverInput in;
    if (MobileControls* mobile = settings ? settings->mobile() : nullptr)
        in = mobile->read(settings->scheme(), settings->scheme() == ControlScheme::Tilt ? tilt_steer() : 0.0f);

    // Keyboard and gamepad on top: the stronger pedal wins, and they steer when they steer at all.
    // They stand in for a finger on the screen's controls, so while the game shows none (a level's
    // intro panel, a result) they drive nothing either.
    const bool controls_shown = !settings || settings->mobile();
    if (const auto* keys = engine().find_service<input::Input>(); keys && controls_shown) {
        using input::Key;
        const bool up = keys->key(Key::Up) || keys->key(Key::W);
        const bool down = keys->key(Key::Down) || keys->key(Key::S);
        // Opposite keys give 0, which counts as not steering and leaves it to the gamepad or the
        // screen.
        const float key_steer = float(keys->key(Key::Right) || keys->key(Key::D)) -
                                float(keys->key(Key::Left) || keys->key(Key::A));
        in.throttle = std::max(in.throttle, up ? 1.0f : 0.0f);
        in.brake = std::max(in.brake, down ? 1.0f : 0.0f);
        in.handbrake = in.handbrake || keys->key(Key::Space);
        float pad_steer = 0;
        if (keys->gamepad_connected()) {
            in.throttle = std::max(in.throttle, keys->axis(input::GamepadAxis::Throttle));
            in.brake = std::max(in.brake, keys->axis(input::GamepadAxis::Brake));
            in.handbrake = in.handbrake || keys->gamepad_button(input::GamepadButton::South);
            const float s = keys->axis(input::GamepadAxis::Steer);
            // Unlike with tilt, the dead zone is not taken off: 0.2 on the axis steers 0.2.
            if (std::abs(s) > pad_dead_zone) pad_steer = s;
        }
        // Keys go before the gamepad, and the gamepad before the on-screen steering, which stays
        // when both are 0.
        if (key_steer != 0) in.steer = key_steer;
        else if (pad_steer != 0) in.steer = pad_steer;
    }
    return in;
}

Controller* PlayerDriver::controller() {
    // A copy of a driver comes with its original's handle, which is not its own object's controller.
    if (!controller_ || &controller_->game_object() != &game_object())
        controller_ = core::Ref<Controller>(game_object().get_component<Controller>());
    return controller_.get();
}

// Only reports what is absent. Without a controller, fixed_update() does nothing but look for one
// again.
void PlayerDriver::start() {
    if (!controller())
        engine().log().error(services::cat("PlayerDriver on ", game_object().path(), ": no vehicle controller on the object"));
    if (!engine().find_service<ControlSettings>())
        engine().log().warning(services::cat("PlayerDriver on ", game_object().path(),
                                             ": no vehicle::ControlSettings service; only keys and gamepad drive"));
}

void PlayerDriver::fixed_update() {
    if (Controller* c = controller()) c->input = read();
}

// The controller keeps its last input, so without this a pressed throttle would go on driving.
void PlayerDriver::on_disable() {
    if (Controller* c = controller()) c->input = DriverInput{};
}

}  // namespace vehicle
