/*
 * Turns a parsed traffic document into TrafficData, collecting error lines instead of stopping at
 * the first fault. check_traffic goes through the lists in turn; each entry is read with a fresh
 * Reader into a local value, which joins the result only when all its reads have passed, so a bad
 * entry costs only itself. Absent optional fields keep the defaults already in the target.
 * Rectangular rings are expanded into points, and the corners of a round's ring also become stop
 * lines, placed ahead of those the file lists.
 */
#include "scenes/traffic_data.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "scenes/data_reader.h"

namespace scenes {

namespace {

using nlohmann::json;
using services::cat;

// Radians to degrees, 180 / pi.
constexpr float kDegrees = 57.29578f;

// The y of a ground Vector2 holds world z, so 0 degrees is along +z and 90 along +x.
float heading_along(core::Vector2 from, core::Vector2 to) { return std::atan2(to.x - from.x, to.y - from.y) * kDegrees; }

bool optional_number(Reader& r, const json& v, const std::string& path, const char* key, float min, float max,
                     float& out) {
    const json* n = r.optional_member(v, key);
    // An absent field leaves `out` as the caller set it, which is how defaults work here.
    // Returning ok() instead of true lets a fault already on the reader end the entry.
    if (!n) return r.ok();
    if (!r.number(n, path + key, out)) return false;
    if (out < min || out > max) return r.fail_value(path + key, cat("a number from ", min, " to ", max), *n);
    return true;
}

bool optional_flag(Reader& r, const json& v, const std::string& path, const char* key, bool& out) {
    const json* b = r.optional_member(v, key);
    if (!b) return r.ok();
    // Strict on type: 0, 1 and "true" are refused.
    if (!b->is_boolean()) return r.fail_value(path + key, "true or false", *b);
    out = b->get<bool>();
    return true;
}

bool optional_whole(Reader& r, const json& v, const std::string& path, const char* key, int max, int& out) {
    const json* n = r.optional_member(v, key);
    if (!n) return r.ok();
    return r.whole(n, path + key, 0, max, cat("a whole number from 0 to ", max), out);
}

// A loop's points: "ring" round a block, or "points" given one by one. A ring's corners, each with the
// way in to it, are given back for the stop lines in front of them.
struct Corner {
    // Where the stop line goes, already moved back along the lane, not the corner itself.
    core::Vector2 at;
    float heading_in;
};

// Fills `loop` from either form and returns false with the fault on the reader; the loop may then
// be half filled, so callers drop it. With `corners` null, as for walks, no stop lines are worked
// out and "stop_back" is not read.
bool read_loop(Reader& r, const json& v, const std::string& path, TrafficLoop& loop, std::vector<Corner>* corners) {
    if (!r.object(&v, path)) return false;
    const std::string p = path.empty() ? path : path + '.';
    if (const json* name = r.optional_member(v, "name")) {
        if (!name->is_string() || name->get<std::string>().empty()) return r.fail_value(p + "name", "a name", *name);
        loop.name = name->get<std::string>();
    }
    const json* ring = r.optional_member(v, "ring");
    const json* points = r.optional_member(v, "points");
    // Checked before the either-or tests, since a failed lookup gives null as well and would be
    // reported as a missing field.
    if (!r.ok()) return false;
    if (ring && points) return r.fail(p + "points", " is given with \"ring\": one or the other");
    if (!ring && !points) return r.fail(p + "ring", " is missing (or give \"points\")");
    if (ring) {
        if (!ring->is_array() || ring->size() != 4) return r.fail_value(p + "ring", "[x0, z0, x1, z1] in metres", *ring);
        float c[4] = {};
        for (std::size_t i = 0; i < 4; ++i)
            if (!r.number(&(*ring)[i], cat(p, "ring[", i, ']'), c[i])) return false;
        if (c[0] >= c[2] || c[1] >= c[3]) return r.fail_value(p + "ring", "x0 < x1 and z0 < z1", *ring);
        float inset = 2.5f, step = 20;
        bool reverse = false;
        // A given inset is bounded by the shorter side, so that opposite lanes stay at least 0.2 m
        // apart: a 40 by 60 m ring allows up to 19.9.
        const float narrow = std::min(c[2] - c[0], c[3] - c[1]);
        if (!optional_number(r, v, p, "inset", 0.1f, narrow / 2 - 0.1f, inset)) return false;
        // The lower bound keeps ring_points from dividing by zero.
        if (!optional_number(r, v, p, "step", 2, 1000, step)) return false;
        if (!optional_flag(r, v, p, "reverse", reverse)) return false;
        loop.points = ring_points(c[0], c[1], c[2], c[3], inset, step, reverse);
        if (corners) {
            float back = 4.5f;
            if (!optional_number(r, v, p, "stop_back", 0, narrow / 2, back)) return false;
            const std::size_t n = loop.points.size();
            for (std::size_t i = 0; i < n; ++i) {
                // Adding n before taking 1 keeps the unsigned index from wrapping below zero at
                // the first point.
                const core::Vector2 before = loop.points[(i + n - 1) % n], at = loop.points[i], after = loop.points[(i + 1) % n];
                const float in = heading_along(before, at), out = heading_along(at, after);
                // remainder folds the turn into -180 to 180, so headings of 180 and -180 count as
                // straight on, and a turn from 180 to -90 counts as 90 rather than -270.
                if (std::fabs(std::remainder(out - in, 360.0f)) < 1) continue;  // on a side, not a corner
                // A unit vector along the lane: a corner at (10, 50) reached from (10, 30) with
                // 4.5 m back gives a line at (10, 45.5).
                const core::Vector2 way = (at - before) * (1 / (at - before).magnitude());
                corners->push_back({at - way * back, in});
            }
        }
    } else {
        if (!r.array(points, p + "points")) return false;
        // Fewer than two points would leave the loop without a leg to travel.
        if (points->size() < 2 || points->size() > std::size_t(kMaxLoopPoints))
            return r.fail(p + "points", cat(": expected 2 to ", kMaxLoopPoints, " points, got ", points->size()));
        for (std::size_t i = 0; i < points->size(); ++i) {
            core::Vector2 at;
            if (!r.ground_point(&(*points)[i], cat(p, "points[", i, ']'), at)) return false;
            loop.points.push_back(at);
        }
    }
    // Only a ring can fail here, as listed points were counted above. Its size is known once it is
    // built: four 500 m lanes with a step of 2 would need 1000 points.
    if (loop.points.size() > std::size_t(kMaxLoopPoints))
        return r.fail(p + "step", cat(": the ring would need ", loop.points.size(), " points, above ", kMaxLoopPoints));
    return true;
}

// Each entry of an optional list, read by `read(reader, entry, index)`; a fault is one line naming the entry.
template <class Read>
void each(const json& document, std::string_view file, const char* key, int max, std::vector<std::string>& errors,
          Read read) {
    const auto it = document.find(key);
    // A list that is not there is simply empty, not an error.
    if (it == document.end()) return;
    if (!it->is_array()) {
        errors.push_back(cat(file, ": field \"", key, "\": expected an array, got ", shown(*it)));
        return;
    }
    // A list that is too long is refused whole, not cut to its first entries.
    if (it->size() > std::size_t(max)) {
        errors.push_back(cat(file, ": field \"", key, "\": expected at most ", max, " entries, got ", it->size()));
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        // A new reader for each entry, so one entry's fault cannot spoil the next. The index in
        // the message is the place in the file, which can differ from the place in the kept list
        // once an entry has been dropped.
        Reader r;
        if (!read(r, (*it)[i], i)) errors.push_back(cat(file, ": ", key, '[', i, "]: ", r.fault()));
    }
}

bool read_place(Reader& r, const json& v, Place& out) { return r.object(&v, "entry") && r.place(v, "", out); }

}  // namespace

int TrafficData::car_count() const {
    // Police cars are already part of `cars`, so they are not added again.
    return std::accumulate(rounds.begin(), rounds.end(), 0, [](int n, const TrafficLoop& l) { return n + l.cars; });
}

int TrafficData::walker_count() const {
    return std::accumulate(walks.begin(), walks.end(), 0, [](int n, const TrafficLoop& l) { return n + l.walkers; });
}

std::vector<core::Vector2> ring_points(float x0, float z0, float x1, float z1, float inset, float step, bool reverse) {
    const core::Vector2 corners[] = {{x0 + inset, z0 + inset}, {x0 + inset, z1 - inset}, {x1 - inset, z1 - inset},
                                     {x1 - inset, z0 + inset}};
    std::vector<core::Vector2> points;
    for (std::size_t side = 0; side < 4; ++side) {
        const core::Vector2 from = corners[side], to = corners[(side + 1) % 4];
        // Rounding up keeps the spacing at or below `step`: a 45 m side with a step of 20 gives 3
        // pieces of 15 m. The small subtraction stops float error from turning an exact 40 / 20
        // into 3 pieces.
        const int pieces = std::max(1, int(std::ceil((to - from).magnitude() / step - 1e-3f)));
        // The far end is left out because the next side starts with it, so each corner appears
        // once.
        for (int i = 0; i < pieces; ++i) points.push_back(from + (to - from) * (float(i) / float(pieces)));
    }
    if (reverse) std::reverse(points.begin(), points.end());
    return points;
}

TrafficData check_traffic(const json& document, std::string_view file) {
    TrafficData d;
    if (!document.is_object()) {
        d.errors.push_back(cat(file, ": expected an object of traffic lists, got ", shown(document)));
        return d;
    }
    // The radius has its own reader, so a fault in it does not keep the lists from being read.
    Reader radius;
    if (!optional_number(radius, document, "", "bubble_radius", 0, 10000, d.bubble_radius))
        d.errors.push_back(cat(file, ": ", radius.fault()));
    std::vector<Corner> corners;
    each(document, file, "rounds", kMaxLoops, d.errors, [&](Reader& r, const json& v, std::size_t i) {
        TrafficLoop loop;
        loop.name = cat("Round ", i);
        // Corners are held per round and passed on only after the last check, so a refused round
        // leaves no stop lines behind.
        std::vector<Corner> own;
        if (!read_loop(r, v, "", loop, &own)) return false;
        if (!optional_whole(r, v, "", "cars", kMaxOnALoop, loop.cars)) return false;
        // The cars just read are the upper bound, so this must follow the line above: with 3 cars,
        // "police" may be 0 to 3.
        if (!optional_whole(r, v, "", "police", loop.cars, loop.police)) return false;
        // Cars start on points picked by index, so more cars than points would put two on the same
        // one.
        if (std::size_t(loop.cars) > loop.points.size())
            return r.fail("cars", cat(": ", loop.cars, " cars need as many points, the round has ", loop.points.size()));
        corners.insert(corners.end(), own.begin(), own.end());
        d.rounds.push_back(std::move(loop));
        return true;
    });
    // These come on top of the "stop_lines" list; that list's limit does not count them.
    for (const Corner& c : corners) d.stop_lines.push_back({c.at, c.heading_in});
    each(document, file, "walks", kMaxLoops, d.errors, [&](Reader& r, const json& v, std::size_t i) {
        TrafficLoop loop;
        loop.name = cat("Walk ", i);
        if (!read_loop(r, v, "", loop, nullptr)) return false;
        if (!optional_whole(r, v, "", "walkers", kMaxOnALoop, loop.walkers)) return false;
        if (!optional_number(r, v, "", "speed", 0.3f, 3, loop.speed)) return false;
        if (std::size_t(loop.walkers) > loop.points.size())
            return r.fail("walkers", cat(": ", loop.walkers, " walkers need as many points, the walk has ",
                                         loop.points.size()));
        d.walks.push_back(std::move(loop));
        return true;
    });
    auto places = [&](const char* key, std::vector<Place>& out) {
        each(document, file, key, kMaxTrafficThings, d.errors, [&](Reader& r, const json& v, std::size_t) {
            Place p;
            if (!read_place(r, v, p)) return false;
            out.push_back(p);
            return true;
        });
    };
    places("lights", d.lights);
    places("stop_lines", d.stop_lines);
    auto colours = [&](const char* key, std::vector<core::Color>& out) {
        each(document, file, key, kMaxColours, d.errors, [&](Reader& r, const json& v, std::size_t i) {
            core::Color c;
            if (!r.colour(&v, cat("[", i, "]"), c)) return false;
            out.push_back(c);
            return true;
        });
    };
    colours("car_colours", d.car_colours);
    colours("shirts", d.shirts);
    each(document, file, "fans", kMaxTrafficThings, d.errors, [&](Reader& r, const json& v, std::size_t) {
        FanData fan;
        if (!read_place(r, v, fan.place) || !optional_number(r, v, "", "height", 0, 100, fan.height)) return false;
        d.fans.push_back(fan);
        return true;
    });
    auto gates = [&](const char* key, std::vector<GateData>& out) {
        each(document, file, key, kMaxTrafficThings, d.errors, [&](Reader& r, const json& v, std::size_t) {
            GateData gate;
            if (!read_place(r, v, gate.place) || !optional_number(r, v, "", "width", 2, 30, gate.width)) return false;
            out.push_back(gate);
            return true;
        });
    };
    gates("doors", d.doors);
    gates("barriers", d.barriers);
    return d;
}

}  // namespace scenes
