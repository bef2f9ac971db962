// Per-bus tuning from JSON: defaults for fields left out, and an error naming the field otherwise.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/vehicle/tuning.h"

namespace {

TEST(Tuning, FieldsLeftOutKeepTheirDefaults) {
    std::string error;
    const auto t = vehicle::tuning_from_json(nlohmann::json::parse(
                                                 R"({"mass": 6000, "top_speed": 70.5, "drive": "all",
                                                     "center_of_mass": [0, 0.5, -1]})"),
                                             error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->mass, 6000);
    EXPECT_EQ(t->top_speed, 70.5f);
    EXPECT_EQ(t->drive, vehicle::Drive::All);
    EXPECT_EQ(t->center_of_mass, (core::Vector3{0, 0.5f, -1}));
    // engine_force stands in for the fields left out and is compared with a default Tuning, so the
    // test does not repeat the number.
    EXPECT_EQ(t->engine_force, vehicle::Tuning{}.engine_force);
    // An empty object is valid input and gives a tuning made of defaults, whereas the array in the
    // next test is refused.
    EXPECT_TRUE(vehicle::tuning_from_json(nlohmann::json::object(), error));
}

TEST(Tuning, BadFieldsAreNamed) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The bounds differ by field: mass must be above 0, while brake_force may be 0. 1e300 parses
    // as a double but is too large for a float. The last case gives just front_axle, so the -3 in
    // its message is the default rear_axle, which shows that the order of the axles is checked
    // against defaults too.
    const Case cases[] = {
        {R"([1, 2])", "expected an object of tuning fields, got [1,2]"},
        {R"({"top_sped": 80})", "unknown field \"top_sped\""},
        {R"({"mass": "heavy"})", "field \"mass\": expected a number, got \"heavy\""},
        {R"({"mass": 0})", "field \"mass\": 0 must be above 0 and at most 1e+09"},
        {R"({"roll_influence": 1.5})", "field \"roll_influence\": 1.5 must be between 0 and 1"},
        {R"({"brake_force": -1})", "field \"brake_force\": -1 must be between 0 and 1e+09"},
        {R"({"wheel_radius": 1e300})", "field \"wheel_radius\": 1e+300 is not a usable number"},
        {R"({"drive": "sideways"})", "field \"drive\": expected \"front\", \"rear\" or \"all\", got \"sideways\""},
        {R"({"center_of_mass": [0, 1]})", "field \"center_of_mass\": expected [x, y, z], got [0,1]"},
        {R"({"center_of_mass": [0, "up", 1]})", "field \"center_of_mass\": expected a number, got \"up\""},
        {R"({"front_axle": -4})", "field \"front_axle\": -4 must lie ahead of rear_axle (-3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A fresh string for each case, so a message left from the one before cannot match.
        std::string error;
        EXPECT_FALSE(vehicle::tuning_from_json(nlohmann::json::parse(c.json), error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
