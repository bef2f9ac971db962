/*
 * Turns one JSON object into a Tuning, starting from the struct's defaults and overwriting the
 * fields the object names. Plain numbers go through a table that pairs a key with a member and its
 * range, while center_of_mass and drive have branches of their own. The first fault ends the read
 * with an error text and no result, so a caller never gets a half-filled Tuning. The order of the
 * axles is checked last, on the finished values.
 */
#include "platform/vehicle/tuning.h"

#include <cmath>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"
#include "platform/services/log.h"

namespace vehicle {

namespace {

using services::cat;
using nlohmann::json;

// One row of the table: where the number goes and which values it may take. With positive set, min
// itself is refused, so mass cannot be 0 while engine_force can.
struct Number {
    float Tuning::*member;
    float min;        // inclusive
    float max;        // inclusive
    bool positive;    // min excluded
};

// A numeric field added to Tuning needs a row here; without one its key is refused as unknown.
const std::map<std::string, Number, std::less<>>& numbers() {
    constexpr float kBig = 1e9f;
    static const std::map<std::string, Number, std::less<>> table = {
        {"mass", {&Tuning::mass, 0, kBig, true}},
        {"engine_force", {&Tuning::engine_force, 0, kBig, false}},
        {"brake_force", {&Tuning::brake_force, 0, kBig, false}},
        {"handbrake_force", {&Tuning::handbrake_force, 0, kBig, false}},
        {"top_speed", {&Tuning::top_speed, 0, 1000, true}},
        {"reverse_top_speed", {&Tuning::reverse_top_speed, 0, 1000, false}},
        {"max_steer_angle", {&Tuning::max_steer_angle, 0, 80, true}},
        {"steer_speed", {&Tuning::steer_speed, 0, 10000, true}},
        {"front_axle", {&Tuning::front_axle, -100, 100, false}},
        {"rear_axle", {&Tuning::rear_axle, -100, 100, false}},
        {"track_width", {&Tuning::track_width, 0, 100, true}},
        {"wheel_mount_height", {&Tuning::wheel_mount_height, -100, 100, false}},
        {"wheel_radius", {&Tuning::wheel_radius, 0, 10, true}},
        {"suspension_rest_length", {&Tuning::suspension_rest_length, 0, 10, true}},
        {"suspension_travel", {&Tuning::suspension_travel, 0, 10, false}},
        {"suspension_stiffness", {&Tuning::suspension_stiffness, 0, 10000, true}},
        {"suspension_compression", {&Tuning::suspension_compression, 0, 10000, false}},
        {"suspension_relaxation", {&Tuning::suspension_relaxation, 0, 10000, false}},
        {"friction_slip", {&Tuning::friction_slip, 0, 10000, true}},
        {"roll_influence", {&Tuning::roll_influence, 0, 1, false}},
    };
    return table;
}

std::string shown(const json& v) { return core::quote_json(v, 40); }

bool read_float(const json& v, const std::string& key, float& out, std::string& error) {
    if (!v.is_number()) {
        error = cat("field \"", key, "\": expected a number, got ", shown(v));
        return false;
    }
    const double d = v.get<double>();
    // The bound lies a little below the largest float, about 3.4e38, so the narrowing below cannot
    // overflow: 1e39 is a fine double but is refused here.
    if (!std::isfinite(d) || std::abs(d) > 3e38) {
        error = cat("field \"", key, "\": ", shown(v), " is not a usable number");
        return false;
    }
    out = float(d);
    return true;
}

}  // namespace

std::optional<Tuning> tuning_from_json(const json& object, std::string& error) {
    if (!object.is_object()) {
        error = cat("expected an object of tuning fields, got ", shown(object));
        return std::nullopt;
    }
    Tuning t;
    for (const auto& [key, value] : object.items()) {
        if (auto it = numbers().find(key); it != numbers().end()) {
            const Number& n = it->second;
            float f = 0;
            if (!read_float(value, key, f, error)) return std::nullopt;
            if (f < n.min || f > n.max || (n.positive && f <= n.min)) {
                error = n.positive ? cat("field \"", key, "\": ", shown(value), " must be above ", n.min, " and at most ", n.max)
                                   : cat("field \"", key, "\": ", shown(value), " must be between ", n.min, " and ", n.max);
                return std::nullopt;
            }
            t.*n.member = f;
        } else if (key == "center_of_mass") {
            // The components have no range of their own; they only have to pass read_float.
            if (!value.is_array() || value.size() != 3) {
                error = cat("field \"center_of_mass\": expected [x, y, z], got ", shown(value));
                return std::nullopt;
            }
            float xyz[3];
            for (std::size_t i = 0; i < 3; ++i)
                if (!read_float(value[i], "center_of_mass", xyz[i], error)) return std::nullopt;
            t.center_of_mass = {xyz[0], xyz[1], xyz[2]};
        } else if (key == "drive") {
            // Asking for a string from another JSON type would throw, so such a value becomes
            // empty text, matches no name and ends in the same error as a misspelt one.
            const std::string d = value.is_string() ? value.get<std::string>() : std::string();
            if (d == "front") t.drive = Drive::Front;
            else if (d == "rear") t.drive = Drive::Rear;
            else if (d == "all") t.drive = Drive::All;
            else {
                error = cat("field \"drive\": expected \"front\", \"rear\" or \"all\", got ", shown(value));
                return std::nullopt;
            }
        } else {
            // Refused rather than skipped, so that a misspelt key cannot quietly leave a default
            // in place.
            error = cat("unknown field ", shown(key));
            return std::nullopt;
        }
    }
    // Has to wait for the loop to end, because either axle may come from the object or from the
    // defaults: a lone front_axle of -4 fails against the default rear_axle of -3. Equal values
    // fail too.
    if (t.front_axle <= t.rear_axle) {
        error = cat("field \"front_axle\": ", t.front_axle, " must lie ahead of rear_axle (", t.rear_axle, ")");
        return std::nullopt;
    }
    return t;
}

}  // namespace vehicle
