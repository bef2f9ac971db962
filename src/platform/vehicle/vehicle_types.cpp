/*
 * Registers the vehicle components under text names, together with the fields and methods that can
 * be reached by name. Members of the component itself are handed to the type builder as member
 * pointers. The controller also keeps settings in structs of its own, and for those nested builds
 * a getter and setter that go through the struct to the value. All of them end up in one flat list
 * of fields on VehicleController.
 */
#include "platform/vehicle/vehicle_types.h"

#include "platform/audio/source.h"
#include "platform/core/registry.h"
#include "platform/vehicle/ai_driver.h"
#include "platform/vehicle/controller.h"
#include "platform/vehicle/controls.h"
#include "platform/vehicle/driving_camera.h"
#include "platform/vehicle/lights.h"

namespace vehicle {

namespace {

// A field of a struct held by the component (the controller's tuning, input and sound settings).
template <class T, class S, class F>
void nested(core::TypeBuilder<T>& b, std::string name, S T::*part, F S::*member) {
    // Two member pointers make up the path: part picks the struct inside T, member the value
    // inside that struct. For "mass" they are &Controller::tuning and &Tuning::mass, so the getter
    // reads tuning.mass of the component it is given. C++ has no single member pointer for such a
    // path.
    core::FieldInfo f;
    f.name = std::move(name);
    // The lambdas copy both pointers and so outlive this call. The static_cast is not checked at
    // run time: the component passed in must really be a T.
    f.get = [part, member](const core::Component& c) {
        return core::detail::FieldTraits<F>::to_value(static_cast<const T&>(c).*part.*member);
    };
    // Hands the member itself to from_value and passes its result on. The ranges in
    // tuning_from_json's table are not consulted on this path.
    f.set = [part, member](core::Component& c, const core::Value& v) {
        return core::detail::FieldTraits<F>::from_value(v, static_cast<T&>(c).*part.*member);
    };
    b.info().fields.push_back(std::move(f));
}

}  // namespace

// The strings are the contract with whatever looks a type or member up by name. A C++ member can
// be renamed freely while its string stays, but the compiler does not notice a changed string.
void register_vehicle_types(core::Registry& r) {
    // Kept in a variable because nested takes the builder by reference and returns nothing to
    // chain on.
    auto controller = r.add<Controller>("VehicleController");
    controller.field("engine_source", &Controller::engine_source)
        .field("idle_source", &Controller::idle_source)
        .field("wheel_models", &Controller::wheel_models);
    // A pointer to the member, not to the tuning of some controller; no Controller exists here.
    // The const reference keeps the temporary pointer alive until the function ends, and nested
    // takes its own copy.
    const auto& t = &Controller::tuning;
    // These names match the keys tuning_from_json accepts, except that drive has no entry here. A
    // new number in Tuning needs both a line here and a row in that function's table.
    nested(controller, "mass", t, &Tuning::mass);
    nested(controller, "center_of_mass", t, &Tuning::center_of_mass);
    nested(controller, "engine_force", t, &Tuning::engine_force);
    nested(controller, "brake_force", t, &Tuning::brake_force);
    nested(controller, "handbrake_force", t, &Tuning::handbrake_force);
    nested(controller, "top_speed", t, &Tuning::top_speed);
    nested(controller, "reverse_top_speed", t, &Tuning::reverse_top_speed);
    nested(controller, "max_steer_angle", t, &Tuning::max_steer_angle);
    nested(controller, "steer_speed", t, &Tuning::steer_speed);
    nested(controller, "front_axle", t, &Tuning::front_axle);
    nested(controller, "rear_axle", t, &Tuning::rear_axle);
    nested(controller, "track_width", t, &Tuning::track_width);
    nested(controller, "wheel_mount_height", t, &Tuning::wheel_mount_height);
    nested(controller, "wheel_radius", t, &Tuning::wheel_radius);
    nested(controller, "suspension_rest_length", t, &Tuning::suspension_rest_length);
    nested(controller, "suspension_travel", t, &Tuning::suspension_travel);
    nested(controller, "suspension_stiffness", t, &Tuning::suspension_stiffness);
    nested(controller, "suspension_compression", t, &Tuning::suspension_compression);
    nested(controller, "suspension_relaxation", t, &Tuning::suspension_relaxation);
    nested(controller, "friction_slip", t, &Tuning::friction_slip);
    nested(controller, "roll_influence", t, &Tuning::roll_influence);
    const auto& in = &Controller::input;
    nested(controller, "throttle", in, &DriverInput::throttle);
    nested(controller, "brake", in, &DriverInput::brake);
    nested(controller, "steer", in, &DriverInput::steer);
    nested(controller, "handbrake", in, &DriverInput::handbrake);
    // The names carry no prefix for their struct, so a new one must differ from those already
    // given for the tuning, the input and the controller itself.
    const auto& s = &Controller::engine_sound;
    nested(controller, "idle_volume", s, &EngineSound::idle_volume);
    nested(controller, "min_volume", s, &EngineSound::min_volume);
    nested(controller, "max_volume", s, &EngineSound::max_volume);
    nested(controller, "min_pitch", s, &EngineSound::min_pitch);
    nested(controller, "max_pitch", s, &EngineSound::max_pitch);

    r.add<AIDriver>("AIDriver")
        .field("waypoints", &AIDriver::waypoints)
        .field("max_speed", &AIDriver::max_speed)
        .field("loop", &AIDriver::loop)
        .field("reach_distance", &AIDriver::reach_distance)
        .field("corner_speed", &AIDriver::corner_speed)
        .field("braking", &AIDriver::braking)
        .field("current", &AIDriver::current)
        .field("recover", &AIDriver::recover)
        .field("stuck_seconds", &AIDriver::stuck_seconds)
        .field("back_off_seconds", &AIDriver::back_off_seconds)
        .field("reset_seconds", &AIDriver::reset_seconds)
        .field("off_line_distance", &AIDriver::off_line_distance)
        .field("fall_height", &AIDriver::fall_height)
        .field("recoveries", &AIDriver::recoveries)
        .method("restart", &AIDriver::restart);

    r.add<PlayerDriver>("PlayerDriver")
        .field("tilt_sensitivity", &PlayerDriver::tilt_sensitivity)
        .field("tilt_dead_zone", &PlayerDriver::tilt_dead_zone)
        .field("pad_dead_zone", &PlayerDriver::pad_dead_zone);

    // Only methods are registered here, with separate names for the down and the up half of a
    // control.
    r.add<MobileControls>("MobileControls")
        .method("gas_down", &MobileControls::gas_down)
        .method("gas_up", &MobileControls::gas_up)
        .method("brake_down", &MobileControls::brake_down)
        .method("brake_up", &MobileControls::brake_up)
        .method("left_down", &MobileControls::left_down)
        .method("left_up", &MobileControls::left_up)
        .method("right_down", &MobileControls::right_down)
        .method("right_up", &MobileControls::right_up)
        .method("handbrake_down", &MobileControls::handbrake_down)
        .method("handbrake_up", &MobileControls::handbrake_up)
        .method("set_wheel", &MobileControls::set_wheel)
        .method("release_all", &MobileControls::release_all);

    // Writing low_beam_on or high_beam_on through its member pointer runs no setter, so the
    // objects follow at the next late_update; the methods apply the change at once.
    r.add<Lights>("VehicleLights")
        .field("low_beam", &Lights::low_beam)
        .field("high_beam", &Lights::high_beam)
        .field("low_beam_on", &Lights::low_beam_on)
        .field("high_beam_on", &Lights::high_beam_on)
        .method("lights_on", &Lights::lights_on)
        .method("lights_off", &Lights::lights_off)
        .method("set_low_beam", &Lights::set_low_beam)
        .method("set_high_beam", &Lights::set_high_beam);

    r.add<DrivingCamera>("DrivingCamera")
        .field("target", &DrivingCamera::target)
        .field("target_tag", &DrivingCamera::target_tag)
        .field("distance", &DrivingCamera::distance)
        .field("height", &DrivingCamera::height)
        .field("look_height", &DrivingCamera::look_height)
        .field("follow_speed", &DrivingCamera::follow_speed)
        .field("turn_speed", &DrivingCamera::turn_speed)
        .field("snap_distance", &DrivingCamera::snap_distance)
        .method("snap", &DrivingCamera::snap);
}

}  // namespace vehicle
