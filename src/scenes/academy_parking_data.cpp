/*
 * Loads the parking levels, checks them field by field and keeps those that pass.
 * read_parking_levels fetches the JSON document and logs the errors, while check_parking_levels
 * does the checking and needs no engine. Each entry goes through read_level, whose helpers report
 * faults to a shared Reader. A level joins the set only if that Reader is still ok at the end.
 */
#include "scenes/academy_parking_data.h"

#include <algorithm>
#include <limits>

#include "platform/core/engine.h"
#include "scenes/data_reader.h"

namespace scenes {

namespace {

using nlohmann::json;
using services::cat;

// What a level can hold.
constexpr std::size_t kMaxMarks = 200, kMaxLines = 200, kMaxCameras = 10;

// A number from min to max, or the fault naming the range.
bool measure(Reader& r, const json* v, const std::string& field, float min, float max, float& out) {
    // Read into a local first, so that a refused number leaves out as it was: a bay width of 20
    // fails the range 3 to 12 and the default 5 stays.
    float n = 0;
    if (!r.number(v, field, n)) return false;
    if (n < min || n > max) return r.fail_value(field, cat("from ", min, " to ", max, " metres"), *v);
    out = n;
    return true;
}

// An optional member that must be an array when it is there; null when it is absent or wrong.
const json* optional_list(Reader& r, const json& v, const char* key) {
    // Null does not tell an absent list from a wrong one; the reader's ok() does.
    const json* list = r.optional_member(v, key);
    return list && r.array(list, key) ? list : nullptr;
}

// An optional list of at most `most` entries, each read by `read`.
template <class T, class Read>
void read_list(Reader& r, const json& v, const char* key, std::size_t most, std::vector<T>& out, Read read) {
    const json* list = optional_list(r, v, key);
    // Checked before any entry is read. A list of exactly `most` entries still passes.
    if (list && list->size() > most) {
        r.fail(key, cat(": expected at most ", most, " entries, got ", list->size()));
        return;
    }
    // An absent list ends the loop before it starts and leaves out empty. After a fault r.ok()
    // stops it, so the entries behind a bad one are not read.
    for (std::size_t i = 0; list && r.ok() && i < list->size(); ++i) {
        T item;
        if (read(cat(key, '[', i, ']'), (*list)[i], item)) out.push_back(item);
    }
}

bool read_bay(Reader& r, const json* v, BayData& out) {
    // The order matters: *v is reached only once object has accepted the pointer.
    if (!r.object(v, "bay") || !r.place(*v, "bay.", out.place)) return false;
    if (const json* w = r.optional_member(*v, "width")) measure(r, w, "bay.width", 3, 12, out.width);
    if (const json* l = r.optional_member(*v, "length")) measure(r, l, "bay.length", 6, 30, out.length);
    return r.ok();
}

bool read_level(Reader& r, const json& v, ParkingLevelData& out) {
    // The results of the single reads are dropped here, since r.ok() at the end gives the verdict
    // on all of them.
    r.whole(r.member(v, "", "time"), "time", 1, 24 * 3600, "a whole number of seconds above 0", out.time);
    r.whole(r.member(v, "", "reward"), "reward", 0, std::numeric_limits<int>::max(), "a whole number of coins, 0 or more",
            out.reward);
    if (const json* start = r.member(v, "", "start"); r.object(start, "start")) r.place(*start, "start.", out.start);
    read_bay(r, r.member(v, "", "bay"), out.bay);

    read_list(r, v, "path", kMaxMarks, out.path, [&](const std::string& field, const json& p, core::Vector2& mark) {
        return r.ground_point(&p, field, mark);
    });
    read_list(r, v, "cones", kMaxLines, out.cones, [&](const std::string& field, const json& c, ConeLine& line) {
        if (!c.is_array() || c.size() != 2) return r.fail_value(field, "[[x, z], [x, z]], the line's two ends", c);
        if (!r.ground_point(&c[0], field + "[0]", line.from) || !r.ground_point(&c[1], field + "[1]", line.to))
            return false;
        // The builder takes the heading of the line from its two ends, and ends that coincide
        // would give none. A line from [0, 0] to [0, 0.4] is refused.
        if ((line.to - line.from).magnitude() < 0.5f)
            return r.fail(field, ": a cone line needs two ends at least 0.5 m apart");
        return true;
    });
    read_list(r, v, "barriers", kMaxLines, out.barriers, [&](const std::string& field, const json& b, BarrierData& barrier) {
        if (!r.object(&b, field) || !r.place(b, field + '.', barrier.place)) return false;
        if (const json* l = r.optional_member(b, "length")) measure(r, l, field + ".length", 0.5f, 100, barrier.length);
        return r.ok();
    });
    read_list(r, v, "stops", kMaxParkingStops, out.stops, [&](const std::string& field, const json& s, StopZoneData& stop) {
        return r.object(&s, field) && r.place(s, field + '.', stop.place);
    });
    read_list(r, v, "cameras", kMaxCameras, out.cameras, [&](const std::string& field, const json& c, CameraZoneData& zone) {
        if (!r.object(&c, field) || !r.place(c, field + '.', zone.place)) return false;
        const json* size = r.member(c, field + '.', "size");
        if (!r.ground_point(size, field + ".size", zone.size)) return false;
        // ground_point reads the size as a plain pair of numbers, so the sign has to be checked
        // here. The two values become the sides of the zone's trigger box.
        if (zone.size.x <= 0 || zone.size.y <= 0) return r.fail_value(field + ".size", "two sizes above 0 m", *size);
        return true;
    });
    return r.ok();
}

}  // namespace

// The pointer leads into levels, so it is good only while the set lives and the vector is
// unchanged. Null means that the level is not among the good ones.
const ParkingLevelData* ParkingSet::find(int level) const {
    for (const auto& l : levels)
        if (l.level == level) return &l;
    return nullptr;
}

ParkingSet check_parking_levels(const json& document, std::string_view file) {
    ParkingSet set;
    // Returning false keeps a level out of the set; the push happens only after read_level has
    // accepted the whole entry.
    set.last = read_level_entries(document, file, set.errors, [&](Reader& r, const json& entry, int number) {
        ParkingLevelData level;
        level.level = number;
        if (!read_level(r, entry, level)) return false;
        set.levels.push_back(std::move(level));
        return true;
    });
    return set;
}

ParkingSet read_parking_levels(core::Engine& engine) {
    auto document = engine.resources().load_json(kParkingFile);  // logs a missing or unreadable file
    // The empty set carries no error line, as the load has already logged the cause.
    if (!document) return {};
    ParkingSet set = check_parking_levels(*document, kParkingFile);
    for (const auto& error : set.errors) engine.log().error(error);
    return set;
}

}  // namespace scenes
