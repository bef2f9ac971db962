/*
 * Lays track pieces end to end and answers where the centre line is at a given distance. The
 * constructor records the pose at which each piece starts, plus the final one, and both lookups
 * place points relative to those poses. The two lists must therefore stay in step.
 */
#include "scenes/race_track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scenes::race {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Heading is in degrees: 0 faces +Z and 90 faces +X.
core::Vector3 forward_of(float heading) {
    return {std::sin(heading * kDegToRad), 0, std::cos(heading * kDegToRad)};
}
core::Vector3 right_of(float heading) {
    return {std::cos(heading * kDegToRad), 0, -std::sin(heading * kDegToRad)};
}

}  // namespace

float ramp_length(float height) { return height / std::tan(kRampSlope * kDegToRad); }

core::Vector3 TrackPoint::forward() const { return forward_of(heading); }
core::Vector3 TrackPoint::right() const { return right_of(heading); }

Track::Track(Place start, std::vector<TrackPiece> pieces) : pieces_(std::move(pieces)) {
    // Any length given for a turn is replaced by its arc: 90 degrees at 20 m is 31.4 m.
    for (TrackPiece& p : pieces_)
        if (p.kind == PieceKind::Turn) p.length = std::abs(p.angle) * kDegToRad * p.radius;
    TrackPiece run_off;
    run_off.length = kRunOff;
    run_off.speed = pieces_.empty() ? 0 : pieces_.back().speed;
    pieces_.push_back(run_off);

    TrackPoint pose;
    pose.at = {start.at.x, 0, start.at.y};
    pose.heading = start.heading;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        pose.piece = int(i);
        // Must come before the next call, which reads this entry.
        starts_.push_back(pose);
        pose = within(i, pieces_[i].length);
        pose.piece = int(i + 1);
    }
    // Its piece index is one past the last piece.
    starts_.push_back(pose);
}

TrackPoint Track::within(std::size_t piece, float s) const {
    const TrackPiece& p = pieces_[piece];
    const TrackPoint& from = starts_[piece];
    TrackPoint t;
    t.piece = int(piece);
    t.along = from.along + s;
    if (p.kind == PieceKind::Turn) {
        const float side = p.angle > 0 ? 1.0f : -1.0f;
        // The centre lies on the inside of the bend. A right turn of 90 degrees at 20 m from the
        // origin, heading 0, ends at x = 20, z = 20.
        const core::Vector3 centre = from.at + from.right() * (side * p.radius);
        t.heading = from.heading + side * s / p.radius / kDegToRad;
        t.at = centre - right_of(t.heading) * (side * p.radius);
    } else {
        t.heading = from.heading;
        t.at = from.at + from.forward() * s;
    }
    t.at.y = 0;
    if (p.kind == PieceKind::Bridge) {
        // Height follows the distance to the nearer end, so a bridge shorter than two ramps stays
        // below full height.
        const float ramp = ramp_length(p.height);
        t.at.y = p.height * std::clamp(std::min(s, p.length - s) / ramp, 0.0f, 1.0f);
    }
    return t;
}

TrackPoint Track::at(float along) const {
    const float end = starts_.back().along;
    along = std::clamp(along, 0.0f, end);
    std::size_t piece = 0;
    while (piece + 1 < pieces_.size() && along >= starts_[piece + 1].along) ++piece;
    return within(piece, along - starts_[piece].along);
}

std::vector<TrackPoint> Track::sample(float step, float bend_step) const {
    std::vector<TrackPoint> line;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const TrackPiece& p = pieces_[i];
        const float spacing = p.kind == PieceKind::Turn ? bend_step : step;
        // Rounding up keeps gaps within the spacing. A piece's end is omitted because the next one
        // starts there.
        const int n = std::max(1, int(std::ceil(p.length / spacing)));
        for (int k = 0; k < n; ++k) line.push_back(within(i, p.length * float(k) / float(n)));
    }
    line.push_back(starts_.back());
    return line;
}

}  // namespace scenes::race
