/*
 * Turns a bare polyline into a line a bus can follow at a planned speed. round_corners swaps sharp
 * corners for sampled curves; Course then stores each point's distance along the line and a speed
 * limit from the bend there, and allowed_speed looks ahead over those limits to say how fast to go
 * now. Lengths are measured on the ground, with height left out.
 */
#include "autopilot/course.h"

#include <algorithm>
#include <cmath>

namespace autopilot {

namespace {

using core::Vector3;

constexpr float kKmh = 3.6f;  // km/h per m/s
constexpr float kDegree = 3.14159265f / 180;

// Points from a to b, b included, about `spacing` apart.
void line_to(std::vector<Vector3>& out, Vector3 b, float spacing) {
    const Vector3 a = out.back();
    const float length = flat(b - a).magnitude();
    const int steps = std::max(1, int(std::ceil(length / spacing)));
    for (int i = 1; i <= steps; ++i) out.push_back(Vector3::lerp(a, b, float(i) / float(steps)));
}

}  // namespace

// An empty line gives 0, which is then no valid index; beyond the last point the last one is
// returned.
std::size_t first_ahead(const std::vector<Vector3>& points, Vector3 position) {
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (flat(points[i] - position).magnitude() < flat(points[nearest] - position).magnitude()) nearest = i;
    if (nearest + 1 < points.size()) {
        const Vector3 along = flat(points[nearest + 1] - points[nearest]);
        if (Vector3::dot(flat(position - points[nearest]), along) > 0) return nearest + 1;
    }
    return nearest;
}

std::vector<Vector3> round_corners(const std::vector<Vector3>& input, float radius, float spacing) {
    // Corners that lie on each other say nothing about the way.
    std::vector<Vector3> corners;
    for (const Vector3& p : input)
        if (corners.empty() || flat(p - corners.back()).magnitude() > 0.1f) corners.push_back(p);
    if (corners.size() < 2) return corners;

    std::vector<Vector3> out{corners.front()};
    const std::size_t last = corners.size() - 1;
    for (std::size_t i = 1; i < last; ++i) {
        const Vector3 a = corners[i - 1], v = corners[i], b = corners[i + 1];
        const Vector3 in = flat(v - a), onward = flat(b - v);
        const float in_length = in.magnitude(), out_length = onward.magnitude();
        // Rounding can push the quotient just past 1, where acos gives NaN. Neither length is
        // zero, as corners within 0.1 m of each other were dropped above.
        const float cosine = std::clamp(Vector3::dot(in, onward) / (in_length * out_length), -1.0f, 1.0f);
        const float turn = std::acos(cosine);
        if (turn < 2 * kDegree) {
            line_to(out, v, spacing);
            continue;
        }
        // Each arc may take half of a segment it shares with another corner, most of one it has alone.
        const float room_in = in_length * (i == 1 ? 0.9f : 0.5f);
        const float room_out = out_length * (i + 1 == last ? 0.9f : 0.5f);
        // Distance from the corner at which a circle of `radius` touches both segments: a 10 m
        // radius and a 90° turn give 10 m, cut to 6 m when a shared 12 m segment allows no more.
        // The cap of 3 rad keeps tan finite for a turn right back.
        const float tangent = std::min({radius * std::tan(std::min(turn, 3.0f) / 2), room_in, room_out});
        const Vector3 enter = v - in * (tangent / in_length), leave = v + onward * (tangent / out_length);
        line_to(out, enter, spacing);
        const int steps = std::max(2, int(std::ceil(turn / (12 * kDegree))));
        for (int s = 1; s <= steps; ++s) {
            const float t = float(s) / float(steps);
            // A quadratic curve with v as its control point, so it meets both segments along their
            // own directions.
            out.push_back(enter * ((1 - t) * (1 - t)) + v * (2 * (1 - t) * t) + leave * (t * t));
        }
    }
    line_to(out, corners.back(), spacing);
    return out;
}

Course::Course(std::vector<Vector3> points, const CourseSpeeds& speeds)
    : points_(std::move(points)), cruise_(speeds.cruise), braking_(speeds.braking) {
    const std::size_t n = points_.size();
    along_.assign(n, 0);
    limit_.assign(n, speeds.cruise);
    for (std::size_t i = 1; i < n; ++i) along_[i] = along_[i - 1] + flat(points_[i] - points_[i - 1]).magnitude();
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const Vector3 in = flat(points_[i] - points_[i - 1]), onward = flat(points_[i + 1] - points_[i]);
        const float lengths = in.magnitude() * onward.magnitude();
        if (lengths < 1e-6f) continue;
        const float turn = std::acos(std::clamp(Vector3::dot(in, onward) / lengths, -1.0f, 1.0f));
        if (turn < 1e-3f) continue;
        // Arc length over angle: 2 m segments turning 0.2 rad give a 10 m radius, and with grip 2
        // a limit of sqrt(20) = 4.5 m/s, about 16 km/h.
        const float bend_radius = (in.magnitude() + onward.magnitude()) / 2 / turn;
        limit_[i] = std::min(speeds.cruise, std::sqrt(speeds.grip * bend_radius) * kKmh);
    }
    if (n > 0) limit_.back() = std::min(speeds.cruise, speeds.end);
}

float Course::progress(Vector3 position, std::size_t heading_for) const {
    if (points_.empty()) return 0;
    const std::size_t i = std::min(heading_for, points_.size() - 1);
    const float before = i > 0 ? along_[i - 1] : 0;
    // Measured back from the point ahead and kept within its segment, so a bus far off to the side
    // does not fall behind the previous point.
    return std::clamp(along_[i] - flat(points_[i] - position).magnitude(), before, along_[i]);
}

float Course::allowed_speed(float at, float behind) const {
    float allowed = cruise_;
    // Beyond this, even a stop is out of reach of the cruising speed's braking distance.
    const float horizon = (cruise_ / kKmh) * (cruise_ / kKmh) / (2 * braking_) + 1;
    // A point's limit holds up to the next point, so the search begins at the point before.
    const auto after = std::lower_bound(along_.begin(), along_.end(), at - behind) - along_.begin();
    for (auto i = std::size_t(std::max<std::ptrdiff_t>(0, after - 1)); i < points_.size() && along_[i] - at <= horizon;
         ++i) {
        const float v = limit_[i] / kKmh;
        // From v² + 2as: for a stop 20 m ahead at 2.5 m/s², 10 m/s or 36 km/h is allowed now.
        // Points already passed count at their bare limit.
        allowed = std::min(allowed, std::sqrt(v * v + 2 * braking_ * std::max(0.0f, along_[i] - at)) * kKmh);
    }
    return allowed;
}

// Only lowers limits, so slower bends and a stop at the end keep theirs.
void Course::cap_from(float from, float speed) {
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (along_[i] >= from) limit_[i] = std::min(limit_[i], speed);
}

}  // namespace autopilot
