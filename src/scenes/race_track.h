#pragma once
// The road of a race course as a line of pieces laid end to end from a start pose: straights, bends of a
// radius, and bridges that climb on two ramps over a river and come down again. The course is driven
// from the start to the end of its last piece, where the finish line is; the road runs on past it for
// the buses to stop. Plain geometry: the course builder lays the road, the lines and the zones from it.
//
// On the ground: x and z in metres, y the road's surface; a heading in degrees, 0 along +Z, 90 along +X.

#include <vector>

#include "platform/core/math.h"
#include "scenes/level_data.h"  // Place

namespace scenes::race {

enum class PieceKind { Straight, Turn, Bridge };

struct TrackPiece {
    PieceKind kind = PieceKind::Straight;
    float length = 0;  // metres along (for a bend, the arc's length along the centre line)
    float angle = 0;   // a bend's turn in degrees, positive to the right
    float radius = 0;  // a bend's radius at the centre line
    float height = 0;  // a bridge's deck above the ground
    float speed = 0;   // km/h: the opponent's top speed over this piece (into a bend: through it)
};

// A bridge's ramps climb this steeply (degrees), and its deck is this thick.
inline constexpr float kRampSlope = 8;
inline constexpr float kDeckThickness = 0.6f;
// The road past the finish line (metres).
inline constexpr float kRunOff = 90;
float ramp_length(float height);

struct TrackPoint {
    core::Vector3 at;   // on the centre line, at the road's surface
    float heading = 0;
    float along = 0;    // metres from the start
    int piece = 0;      // the piece it lies on; the run-off is piece count

    core::Vector3 forward() const;
    core::Vector3 right() const;
    // A point `side` metres to the right of the centre line (negative: to the left).
    core::Vector3 beside(float side) const { return at + right() * side; }
};

class Track {
public:
    Track(Place start, std::vector<TrackPiece> pieces);

    const std::vector<TrackPiece>& pieces() const { return pieces_; }
    // From the start to the finish line.
    float length() const { return starts_.back().along; }
    float piece_start(std::size_t piece) const { return starts_[piece].along; }
    // The point `along` metres from the start (held at the ends of the run-off).
    TrackPoint at(float along) const;
    // The line from the start to the end of the run-off, points at most `step` metres apart on straights
    // and `bend_step` in bends, with a point at every piece's start.
    std::vector<TrackPoint> sample(float step, float bend_step) const;

private:
    TrackPoint within(std::size_t piece, float s) const;  // s metres into the piece

    std::vector<TrackPiece> pieces_;  // with the run-off as a last straight
    std::vector<TrackPoint> starts_;  // the pose at each piece's start, and at the end of the run-off
};

}  // namespace scenes::race
