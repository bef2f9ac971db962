#pragma once
// The tuning of one bus: body, engine, brakes, steering, wheels and suspension. Plain data, read from
// the buses' data file (one JSON object per bus; a missing field keeps its default).
//
// Speeds are in km/h, the vehicle package's speed unit; forces in newtons; lengths in metres, in the
// bus object's own space (x right, y up, z forward); angles in degrees.

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"

namespace vehicle {

enum class Drive { Front, Rear, All };

struct Tuning {
    float mass = 4000;                     // kg, given to the bus's body
    core::Vector3 center_of_mass{0, 0.2f, 0};
    float engine_force = 16000;            // at the driven wheels, full throttle
    float brake_force = 12000;             // all four wheels together, full brake
    float handbrake_force = 16000;         // the rear wheels
    float top_speed = 80;                  // the engine gives nothing beyond this
    float reverse_top_speed = 20;
    float max_steer_angle = 35;            // the front wheels at full lock
    float steer_speed = 120;               // how fast the front wheels turn, degrees per second
    Drive drive = Drive::Rear;

    float front_axle = 3.2f;               // z of the front wheels' mounts
    float rear_axle = -3.0f;               // z of the rear wheels' mounts
    float track_width = 2.2f;              // between the left and right wheels' centres
    float wheel_mount_height = 0.3f;       // y of the mounts; the suspension hangs down from there
    float wheel_radius = 0.55f;
    float suspension_rest_length = 0.45f;
    float suspension_travel = 0.3f;        // how far the wheel may move up from rest
    float suspension_stiffness = 30;       // per kg of the bus
    float suspension_compression = 4.4f;   // damping while compressing
    float suspension_relaxation = 2.3f;    // damping while extending
    float friction_slip = 2.0f;            // grip of the tyres; higher holds corners better
    float roll_influence = 0.1f;           // 0 keeps the bus from rolling at all, 1 is unassisted
};

// The tuning in a JSON object; fields left out keep their defaults. On error, nothing is returned and
// error names the field and what is wrong with it.
std::optional<Tuning> tuning_from_json(const nlohmann::json& object, std::string& error);

}  // namespace vehicle
