#pragma once
// The numbers of a scene's street life, read from its traffic file in data/ (traffic_city.json) and
// checked as they are read: the cars' rounds and the pedestrians' walks, the traffic lights and the
// stop lines where cars halt at red, the spinning fans, and the gates that open for the bus. An entry
// with a fault is left out with one error line naming the file, the entry and the field; the rest is
// kept. Nothing here throws on bad data. The file's fields are described in data/README.md.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"
#include "scenes/level_data.h"

namespace scenes {

// What a traffic file can hold; a list above its bound is refused with its error line.
inline constexpr int kMaxLoops = 40;          // rounds, and walks
inline constexpr int kMaxOnALoop = 30;        // cars on a round, walkers on a walk
inline constexpr int kMaxLoopPoints = 200;
inline constexpr int kMaxTrafficThings = 60;  // lights, stop lines, fans, gates of each kind
inline constexpr int kMaxColours = 20;

// A closed loop on the ground, in driving (or walking) order: from the last point it goes on to the first.
struct TrafficLoop {
    std::string name;
    std::vector<core::Vector2> points;
    int cars = 0;       // on a round: cars spaced evenly along it, the police cars among them
    int police = 0;
    int walkers = 0;    // on a walk: pedestrians spaced evenly along it
    float speed = 1.3f; // a walker's pace, metres per second
};

struct FanData {
    Place place;        // on a wall, facing out
    float height = 4;
};

struct GateData {
    Place place;        // the middle of the road it closes, facing the way the bus comes through
    float width = 10;
};

struct TrafficData {
    std::vector<TrafficLoop> rounds, walks;
    std::vector<Place> lights;      // facing the traffic that comes up to them
    std::vector<Place> stop_lines;  // "car" volumes in the lanes before the lights, facing along the lane
    std::vector<core::Color> car_colours, shirts;
    std::vector<FanData> fans;
    std::vector<GateData> doors;     // two leaves that open for the bus's door sensor
    std::vector<GateData> barriers;  // an arm that rises for the bus
    float bubble_radius = 0;         // metres round the bus within which walkers have bodies; 0: everywhere
    std::vector<std::string> errors;

    int car_count() const;
    int walker_count() const;
};

// The loop round a block, clockwise seen from above, `inset` metres inside the rectangle of road centre
// lines from (x0, z0) to (x1, z1): with traffic on the right, the lanes nearest the block, turning right
// at every corner. Corners first on each side, then points at most `step` apart. Reversed, it runs the
// other way round.
std::vector<core::Vector2> ring_points(float x0, float z0, float x1, float z1, float inset, float step, bool reverse);

// `file` names the file in the messages ("traffic_city.json").
TrafficData check_traffic(const nlohmann::json& document, std::string_view file);

}  // namespace scenes
