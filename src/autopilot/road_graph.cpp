#include "autopilot/road_graph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <queue>

#include "autopilot/course.h"

namespace autopilot {

namespace {

using core::Vector3;

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// What a turn costs the route search, in metres of driving: a bus would rather go on straight, and
// turns round only where a road ends.
constexpr float kRightTurnCost = 4;
constexpr float kLeftTurnCost = 10;
constexpr float kTurnRoundCost = 150;

// The sine of the turn from a to b, seen from above: positive to the right. Also the plane's cross
// product, so it solves where two lines meet.
float turn_side(Vector3 a, Vector3 b) { return a.z * b.x - a.x * b.z; }

}  // namespace

int RoadGraph::add_junction(Vector3 at) {
    junctions_.push_back(at);
    leaving_.emplace_back();
    return int(junctions_.size()) - 1;
}

bool RoadGraph::add_road(int from, int to, float width) {
    const int n = int(junctions_.size());
    if (from < 0 || to < 0 || from >= n || to >= n || from == to || !(width > 0)) return false;
    const Vector3 along = flat(junctions_[std::size_t(to)] - junctions_[std::size_t(from)]);
    const float length = along.magnitude();
    if (length < 1e-3f) return false;
    for (const auto& [a, b] : {std::pair{from, to}, std::pair{to, from}}) {
        const Vector3 direction = flat(junctions_[std::size_t(b)] - junctions_[std::size_t(a)]) / length;
        const Vector3 offset = right_of(direction) * (width / 4);
        lanes_.push_back({a, b, junctions_[std::size_t(a)] + offset, junctions_[std::size_t(b)] + offset, direction,
                          length});
        leaving_[std::size_t(a)].push_back(int(lanes_.size()) - 1);
    }
    return true;
}

bool RoadGraph::dead_end(int junction) const { return leaving_[std::size_t(junction)].size() == 1; }

RoadGraph::Spot RoadGraph::locate(const Pose& pose) const {
    const Vector3 facing = flat(pose.forward);
    const bool any_way = facing.magnitude() < 1e-3f;
    const Vector3 forward = any_way ? Vector3::zero() : facing.normalized();
    Spot best;
    float best_score = kInfinity;
    for (std::size_t i = 0; i < lanes_.size(); ++i) {
        const Lane& lane = lanes_[i];
        const float ahead = Vector3::dot(flat(pose.position - lane.start), lane.direction);
        const float along = std::clamp(ahead, 0.0f, lane.length);
        float score = flat(pose.position - (lane.start + lane.direction * along)).magnitude();
        if (!any_way) {
            // The lane that runs the way the pose faces, unless it is much farther than one that does not.
            const float agree = Vector3::dot(forward, lane.direction);
            score += agree < 0 ? 1000 : (1 - agree) * 20;
        }
        if (score < best_score) {
            best_score = score;
            best = {int(i), along};
        }
    }
    return best;
}

Vector3 RoadGraph::point_on(const Spot& spot) const {
    const Lane& lane = lanes_[std::size_t(spot.lane)];
    return lane.start + lane.direction * spot.along;
}

std::vector<int> RoadGraph::search(const Spot& start, const Spot& goal) const {
    if (start.lane == goal.lane && goal.along >= start.along) return {start.lane};

    // Dijkstra over lanes: the cost of reaching a lane's end. The goal is reached on the way into its lane.
    std::vector<float> cost(lanes_.size(), kInfinity);
    std::vector<int> previous(lanes_.size(), -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[std::size_t(start.lane)] = lanes_[std::size_t(start.lane)].length - start.along;
    open.push({cost[std::size_t(start.lane)], start.lane});
    float best = kInfinity;
    int before_goal = -1;
    while (!open.empty()) {
        const auto [so_far, a] = open.top();
        open.pop();
        if (so_far > cost[std::size_t(a)]) continue;
        if (so_far >= best) break;
        const Lane& in = lanes_[std::size_t(a)];
        for (int b : leaving_[std::size_t(in.to)]) {
            const Lane& out = lanes_[std::size_t(b)];
            float turn = 0;
            if (out.to == in.from && Vector3::dot(in.direction, out.direction) < -0.95f) {
                if (!dead_end(in.to)) continue;  // no turning round in the middle of the town
                turn = kTurnRoundCost;
            } else if (Vector3::dot(in.direction, out.direction) < 0.95f) {
                turn = turn_side(in.direction, out.direction) > 0 ? kRightTurnCost : kLeftTurnCost;
            }
            if (b == goal.lane && so_far + turn + goal.along < best) {
                best = so_far + turn + goal.along;
                before_goal = a;
            }
            const float through = so_far + turn + out.length;
            if (through < cost[std::size_t(b)]) {
                cost[std::size_t(b)] = through;
                previous[std::size_t(b)] = a;
                open.push({through, b});
            }
        }
    }
    if (before_goal < 0) return {};
    std::vector<int> chain{goal.lane};
    for (int a = before_goal; a >= 0; a = a == start.lane ? -1 : previous[std::size_t(a)]) chain.push_back(a);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

std::vector<Vector3> RoadGraph::route(const Pose& from, const Pose& to) const {
    if (lanes_.empty()) return {};
    const Spot start = locate(from);
    const Spot goal = locate(to);
    const std::vector<int> chain = search(start, goal);
    if (chain.empty()) return {};

    std::vector<Vector3> corners{point_on(start)};
    for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
        const Lane& in = lanes_[std::size_t(chain[k])];
        const Lane& out = lanes_[std::size_t(chain[k + 1])];
        const float cross = turn_side(in.direction, out.direction);
        const float along = Vector3::dot(in.direction, out.direction);
        if (along < -0.95f) {
            // Round a loop beyond the road's end: out to the right, a wide left turn, back into the lane.
            const Vector3 end = junctions_[std::size_t(in.to)];
            const Vector3 f = in.direction, r = right_of(in.direction);
            const float radius = turn_radius * 1.1f, middle = radius + 2;
            corners.push_back(in.end);
            corners.push_back(end + r * (radius * 0.7f) + f * (middle * 0.5f));
            for (int step = 0; step <= 6; ++step) {
                const float angle = float(step) * std::numbers::pi_v<float> / 6;
                corners.push_back(end + r * (radius * std::cos(angle)) + f * (middle + radius * std::sin(angle)));
            }
            corners.push_back(end - r * (radius * 0.7f) + f * (middle * 0.5f));
            corners.push_back(out.start);
        } else if (std::abs(cross) > 0.17f) {
            // Where the two lanes' lines meet: the corner the turn rounds.
            const float s = turn_side(out.start - in.end, out.direction) / turn_side(in.direction, out.direction);
            corners.push_back(in.end + in.direction * s);
        }
    }
    corners.push_back(point_on(goal));
    return round_corners(corners, turn_radius, spacing);
}

}  // namespace autopilot
