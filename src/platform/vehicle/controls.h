#pragma once
// The player's side of driving. The game picks one control scheme for every mode (touch buttons,
// steering wheel or tilt) in the ControlSettings service; the on-screen controls (MobileControls, fed
// by the UI's buttons and wheel) and the device's tilt give the input of that scheme, and the keyboard
// and a gamepad work on top of whichever scheme is chosen, while the on-screen controls are shown (or
// where the game has no ControlSettings at all). PlayerDriver puts it all together into its
// vehicle controller's input every physics step.
//
// Keys: Up/W throttle, Down/S brake (reverse at a standstill), Left/A and Right/D steer, Space handbrake.
// Gamepad: its steer, throttle and brake axes; the south button is the handbrake.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/vehicle/controller.h"

namespace vehicle {

enum class ControlScheme { TouchButtons = 0, SteeringWheel = 1, Tilt = 2 };

class MobileControls;

// Provided on the engine by the game (engine.provide<vehicle::ControlSettings>(settings)).
class ControlSettings {
public:
    ControlScheme scheme() const { return scheme_; }
    void set_scheme(ControlScheme scheme) { scheme_ = scheme; }
    // 0 touch buttons, 1 steering wheel, 2 tilt; any other number changes nothing and gives false.
    bool select(int number);

    // The on-screen controls shown last and still shown; null when none are.
    MobileControls* mobile() const { return mobile_.get(); }

private:
    friend class MobileControls;
    ControlScheme scheme_ = ControlScheme::TouchButtons;
    core::Ref<MobileControls> mobile_;
};

// The on-screen controls. Pointer down/up on the UI's buttons call the *_down / *_up methods (by name
// from scene data); the steering wheel reports its turn with set_wheel. Hidden, it lets go of
// everything.
class MobileControls : public core::Component {
public:
    void gas_down() { gas_ = true; }
    void gas_up() { gas_ = false; }
    void brake_down() { brake_ = true; }
    void brake_up() { brake_ = false; }
    void left_down() { left_ = true; }
    void left_up() { left_ = false; }
    void right_down() { right_ = true; }
    void right_up() { right_ = false; }
    void handbrake_down() { handbrake_ = true; }
    void handbrake_up() { handbrake_ = false; }
    // -1 full left .. 1 full right; kept within that range, not-a-number is 0.
    void set_wheel(float turn);
    float wheel() const { return wheel_; }
    void release_all();

    // The input of these controls under a scheme; tilt_steer is the tilt's steering (-1 .. 1).
    DriverInput read(ControlScheme scheme, float tilt_steer) const;

    void on_enable() override;
    void on_disable() override;

private:
    bool gas_ = false, brake_ = false, left_ = false, right_ = false, handbrake_ = false;
    float wheel_ = 0;
};

class PlayerDriver : public core::Component {
public:
    float tilt_sensitivity = 2.5f;   // steer per g of sideways tilt
    float tilt_dead_zone = 0.05f;    // g of tilt that steer nothing
    float pad_dead_zone = 0.1f;

    // What the player asks for now, from every source.
    DriverInput read() const;

    void start() override;
    void fixed_update() override;
    void on_disable() override;

private:
    float tilt_steer() const;
    // The controller on its object, looked up again only while there is none of its own object's.
    Controller* controller();
    core::Ref<Controller> controller_;
};

}  // namespace vehicle
