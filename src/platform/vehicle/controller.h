#pragma once
// The vehicle controller: a raycast vehicle with four wheels (engine, brakes, steering, top speed, all
// from its Tuning) on the physics body of its object. It drives by `input`, which a player driver or
// the AI driver writes; the input is read inside each physics step, so the order in which components
// run does not matter. Disabled, the controller ignores its input (no drive, no brake, wheels
// straight) but the wheels still carry the bus.
//
// The engine sound follows the engine's speed: the engine source's volume and pitch move from their
// minimum to their maximum, and the idle source fades from idle_volume to silence.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/vehicle/tuning.h"

namespace audio {
class Source;
}
namespace physics {
class Body;
}

namespace vehicle {

struct DriverInput {
    float throttle = 0;      // 0 .. 1
    float brake = 0;         // 0 .. 1; held at a standstill, the bus reverses
    float steer = 0;         // -1 full left .. 1 full right
    bool handbrake = false;  // locks the rear wheels
};

struct EngineSound {
    float idle_volume = 1;
    float min_volume = 1;
    float max_volume = 1;
    float min_pitch = 0.75f;
    float max_pitch = 1.75f;
};

struct SoundLevels {
    float engine_volume;
    float engine_pitch;
    float idle_volume;
};

// The levels for an engine speed from 0 (idle) to 1 (top revs).
SoundLevels sound_levels(const EngineSound& sound, float engine_speed);

class Controller : public core::Component {
public:
    Tuning tuning;
    DriverInput input;
    EngineSound engine_sound;
    core::Ref<audio::Source> engine_source;  // the running engine
    core::Ref<audio::Source> idle_source;    // optional: an idle loop under it
    // Front left, front right, rear left, rear right: objects placed on the wheels every frame.
    std::vector<core::Ref<core::GameObject>> wheel_models;

    Controller();
    Controller(const Controller& other);  // the settings only
    ~Controller() override;

    // Takes a new tuning: the body gets its mass and centre of mass, the wheels are mounted again.
    void set_tuning(const Tuning& tuning);

    // New sound settings, applied to the sources at once (also while the controller is disabled or
    // the game paused); settings written to engine_sound directly are taken up at the next frame.
    void set_engine_sound(const EngineSound& sound);

    // km/h along the bus's forward axis, negative when reversing.
    float speed() const;
    // 0 at idle .. 1 at top revs, following speed and throttle.
    float engine_speed() const;
    // The front wheels' angle now, degrees, positive to the right.
    float steer_angle() const;
    int wheels_on_ground() const;
    physics::Body* body() const;

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    void update() override;
    void late_update() override;

    struct Sim;

private:
    friend struct VehicleAction;
    bool build();
    void mount_wheels();
    void apply_sound();
    void step(float dt);  // inside the physics step

    std::unique_ptr<Sim> sim_;
};

}  // namespace vehicle
