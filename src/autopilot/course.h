#pragma once
// The course the autopilot has planned: points on the ground for the AI driver to steer through, how far
// along the course each lies, and the fastest the bus may pass each one, so that it brakes for bends and
// for the stop at the end in good time.

#include <vector>

#include "platform/core/math.h"

namespace autopilot {

inline core::Vector3 flat(core::Vector3 v) { return {v.x, 0, v.z}; }
// The unit vector to the right of a direction on the ground.
inline core::Vector3 right_of(core::Vector3 direction) {
    return core::Vector3{direction.z, 0, -direction.x}.normalized();
}

// The first of a line's points not yet passed from `position`: the nearest, or the next one when the
// position is already beyond the nearest.
std::size_t first_ahead(const std::vector<core::Vector3>& points, core::Vector3 position);

// A polyline's corners rounded to `radius` where its segments leave room (less where they do not), and
// the whole sampled about `spacing` apart. The first and last points stay.
std::vector<core::Vector3> round_corners(const std::vector<core::Vector3>& corners, float radius, float spacing);

struct CourseSpeeds {
    float cruise = 45;      // km/h on the straight
    float grip = 2;         // m/s² of sideways pull allowed in a bend
    float braking = 2.5f;   // m/s² planned for slowing down
    float end = 0;          // km/h at the last point: 0 to stop there
};

class Course {
public:
    Course() = default;
    Course(std::vector<core::Vector3> points, const CourseSpeeds& speeds);

    const std::vector<core::Vector3>& points() const { return points_; }
    bool empty() const { return points_.empty(); }
    // Metres from the first point to point i.
    float along(std::size_t i) const { return along_[i]; }
    float length() const { return along_.empty() ? 0 : along_.back(); }
    // km/h: the fastest the bus may pass point i for the bend there.
    float limit(std::size_t i) const { return limit_[i]; }

    // Where a position lies along the course, in metres, given the point the driver heads for next.
    float progress(core::Vector3 position, std::size_t heading_for) const;
    // The fastest the bus may go now (km/h), `at` metres along, to slow down in time for every bend and
    // for the end, and no faster than the bends of the last `behind` metres allow (a long bus is still
    // in the bend its middle has left).
    float allowed_speed(float at, float behind = 0) const;

    // Caps every point from `from` metres along to the end at `speed` km/h (a slow approach).
    void cap_from(float from, float speed);

private:
    std::vector<core::Vector3> points_;
    std::vector<float> along_, limit_;
    float cruise_ = 45, braking_ = 2.5f;
};

}  // namespace autopilot
