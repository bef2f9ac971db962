/*
 * Turns parsed JSON into checked levels and buses, leaving bad entries out and putting messages in
 * `errors`. check_levels passes each entry to read_level, which reads the passengers before the
 * stops because a drop's spot count depends on how many figures walk; read_stop then serves the
 * first stop and the route alike. check_buses does its own loop with a fresh Reader per entry. In
 * both, a fault is held by the Reader, so fields can be read one after another and `r.ok()` asked
 * at the points where going on would need good values.
 */
#include "scenes/level_data.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/services/log.h"
#include "scenes/data_reader.h"

namespace scenes {

namespace {

using nlohmann::json;
using services::cat;

// A good file is read by good_levels.cpp without its document: a field read here, its bounds or whether
// it is needed, goes into that reader's tables too, or good files quietly lose it.
bool read_stop(Reader& r, const json& v, const std::string& field, bool first_stop, int walking, StopData& out) {
    if (!r.object(&v, field)) return false;
    const std::string path = field + '.';
    // The first stop is a pickup whatever the file says: its "kind" is not looked at, so a level
    // may leave it out there.
    if (first_stop) {
        out.kind = StopKind::Pickup;
    } else {
        const json* kind = r.member(v, path, "kind");
        if (!kind) return false;
        // A kind that isn't a string becomes an empty name, which matches none of the three and
        // ends in the same error; calling get<std::string>() on it would throw.
        const std::string name = kind->is_string() ? kind->get<std::string>() : std::string();
        if (name == "pickup") out.kind = StopKind::Pickup;
        else if (name == "drop") out.kind = StopKind::Drop;
        else if (name == "finish") out.kind = StopKind::Finish;
        else return r.fail_value(path + "kind", "\"pickup\", \"drop\" or \"finish\"", *kind);
    }
    if (!r.place(v, path, out.place)) return false;

    // How many spots the stop needs: a pickup its waiting spot, a drop one destination per walker.
    const int needed = out.kind == StopKind::Pickup ? 1 : out.kind == StopKind::Drop ? walking : 0;
    // A finish needs no spots, but if it lists some they go through the same checks and are kept.
    const json* spots = needed > 0 ? r.member(v, path, "spots") : r.optional_member(v, "spots");
    // Null means either that optional spots are absent, which is fine, or that required ones are
    // missing, which the Reader has noted; `r.ok()` tells the two apart.
    if (!spots) return r.ok();
    if (!r.array(spots, path + "spots")) return false;
    if (spots->size() > std::size_t(kMaxSpots))
        return r.fail(path + "spots", cat(": a stop holds at most ", kMaxSpots, " spots, got ", spots->size()));
    // Only too few is an error. With three walkers a drop with 2 spots is refused, while one with
    // 5 passes and keeps all five. The upper bound is tested first, so the cast to int can't
    // overflow.
    if (int(spots->size()) < needed)
        return r.fail(path + "spots",
                      out.kind == StopKind::Pickup
                          ? cat(": a pickup needs its waiting spot, got ", spots->size(), " spots")
                          : cat(": a drop needs ", needed, " spots (one for each walking passenger), got ",
                                spots->size()));
    for (std::size_t i = 0; i < spots->size(); ++i) {
        const LazyName spot{[&] { return cat(path, "spots[", i, ']'); }};
        if ((*spots)[i].is_null()) return r.fail(spot, " is empty");
        core::Vector2 p;
        if (!r.ground_point(&(*spots)[i], spot, p)) return false;
        out.spots.push_back(p);
    }
    return true;
}

// Returns false with the fault in `r`; `out` may then be half filled, so the caller must drop it.
bool read_level(Reader& r, const json& v, LevelData& out) {
    r.whole(r.member(v, "", "time"), "time", 1, 24 * 3600, "a whole number of seconds above 0", out.time);
    r.whole(r.member(v, "", "reward"), "reward", 0, std::numeric_limits<int>::max(), "a whole number of coins, 0 or more",
            out.reward);
    if (const json* bags = r.optional_member(v, "bags")) r.whole(bags, "bags", 0, 1000, "a whole number, 0 or more", out.bags);
    if (const json* start = r.member(v, "", "start"); r.object(start, "start")) r.place(*start, "start.", out.start);

    if (const json* list = r.member(v, "", "passengers"); r.array(list, "passengers")) {
        // The first to reach the bus boards and is no longer counted as a passenger until a drop retags
        // one, so a drop is ended by a second figure walking to its spot.
        if (list->size() < 2) r.fail("passengers", cat(": a level needs at least 2 passengers, got ", list->size()));
        if (list->size() > std::size_t(kMaxPassengers))
            r.fail("passengers", cat(": a level holds at most ", kMaxPassengers, " passengers, got ", list->size()));
        // Asking `r.ok()` here also keeps a list that is too long, or one in a level already at
        // fault, from being walked.
        for (std::size_t i = 0; r.ok() && i < list->size(); ++i) {
            const std::string field = cat("passengers[", i, ']');
            const json& p = (*list)[i];
            if (!r.object(&p, field)) break;
            // Starts with the default shirt colour, which stays when the entry gives none.
            PassengerData figure;
            if (const json* shirt = r.optional_member(p, "shirt")) r.colour(shirt, field + ".shirt", figure.shirt);
            out.passengers.push_back(figure);
        }
    }
    // Stop before the stops are read: walking() is taken from the passenger list, and a list cut
    // short by a fault would ask the drops for the wrong number of spots.
    if (!r.ok()) return false;

    // The result can be ignored, as a fault stays in `r`: it keeps the route loop from running and
    // makes the final `r.ok()` false.
    if (const json* first = r.member(v, "", "first_stop"))
        read_stop(r, *first, "first_stop", true, out.walking(), out.first_stop);
    if (const json* route = r.member(v, "", "route"); r.array(route, "route")) {
        if (route->empty()) r.fail("route", ": expected at least one stop after the first, got []");
        if (route->size() > std::size_t(kMaxStops))
            r.fail("route", cat(": a route holds at most ", kMaxStops, " stops after the first, got ", route->size()));
        for (std::size_t i = 0; r.ok() && i < route->size(); ++i) {
            StopData stop;
            if (read_stop(r, (*route)[i], cat("route[", i, ']'), false, out.walking(), stop)) out.route.push_back(stop);
        }
    }
    return r.ok();
}

}  // namespace

// The pointer leads into `levels`, so it holds only until that vector changes or the set goes
// away. Null for a number that was left out or never given.
const LevelData* LevelSet::find(int level) const {
    for (const auto& l : levels)
        if (l.level == level) return &l;
    return nullptr;
}

// The largest number kept, not a count: with levels 1, 2 and 5 it is 5, and find() gives null for
// 3 and 4.
int LevelSet::highest() const {
    int h = 0;
    for (const auto& l : levels) h = std::max(h, l.level);
    return h;
}

LevelSet check_levels(const json& document, std::string_view file, int last_level) {
    LevelSet set;
    read_level_entries(
        document, file, set.errors,
        [&](Reader& r, const json& entry, int number) {
            // Built aside and moved into the set only when every field passed, so a half-read
            // level never reaches `set.levels`.
            LevelData level;
            level.level = number;
            if (!read_level(r, entry, level)) return false;
            set.levels.push_back(std::move(level));
            return true;
        },
        last_level);
    return set;
}

const BusData* BusSet::find(int bus) const {
    for (const auto& b : buses)
        if (b.bus == bus) return &b;
    return nullptr;
}

int BusSet::highest() const {
    int h = 0;
    for (const auto& b : buses) h = std::max(h, b.bus);
    return h;
}

// A missing or overlong list gives one error and an empty set; past that point a fault costs only
// the bus it is in.
BusSet check_buses(const json& document, std::string_view file) {
    BusSet set;
    const auto list = document.is_object() ? document.find("buses") : document.end();
    if (!document.is_object() || list == document.end() || !list->is_array()) {
        set.errors.push_back(cat(file, ": field \"buses\": expected an array of buses, got ",
                                 document.is_object() && list != document.end() ? shown(*list) : shown(document)));
        return set;
    }
    if (list->size() > std::size_t(kMaxBuses)) {
        set.errors.push_back(cat(file, ": field \"buses\": expected at most ", kMaxBuses, " buses, got ", list->size()));
        return set;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string where = cat(file, ": buses[", i, ']');
        if (entry.is_null()) {
            set.errors.push_back(where + " is empty");
            continue;
        }
        if (!entry.is_object()) {
            set.errors.push_back(cat(where, ": expected a bus object, got ", shown(entry)));
            continue;
        }
        Reader r;
        BusData bus;
        // The number comes first, since the later messages name the bus by it; without a good one
        // the entry can only be named by its index.
        if (!r.whole(r.member(entry, "", "bus"), "bus", 1, 1000, "a bus number from 1", bus.bus)) {
            set.errors.push_back(cat(where, ": ", r.fault()));
            continue;
        }
        const std::string named = cat(file, ": bus ", bus.bus);
        // Looks among the buses already kept, so the first good entry holds the number. If an
        // earlier entry with the same number was refused for a fault, this one is still read.
        if (set.find(bus.bus)) {
            set.errors.push_back(cat(named, ": field \"bus\": bus ", bus.bus, " is given twice"));
            continue;
        }
        if (const json* name = r.optional_member(entry, "name")) {
            if (name->is_string()) bus.name = name->get<std::string>();
            else r.fail_value("name", "a text", *name);
        }
        r.whole(r.member(entry, "", "price"), "price", 0, 1000000, "a price in whole coins, 0 or more", bus.price);
        r.whole(r.member(entry, "", "seats"), "seats", 1, 500, "a whole number of seats from 1", bus.seats);
        if (const json* body = r.optional_member(entry, "color")) r.colour(body, "color", bus.look.body);
        if (const json* stripe = r.optional_member(entry, "stripe")) r.colour(stripe, "stripe", bus.look.stripe);
        if (const json* roof = r.optional_member(entry, "roof")) r.colour(roof, "roof", bus.look.roof);
        // Read before the tuning, because the axle check below measures against the final length.
        // With the default 11 m an axle may lie up to 5.5 m from the middle; a size of [2.5, 3, 8]
        // brings that down to 4 m.
        if (const json* size = r.optional_member(entry, "size")) {
            float* parts[] = {&bus.look.width, &bus.look.height, &bus.look.length};
            if (!size->is_array() || size->size() != 3) r.fail_value("size", "[width, height, length] in metres", *size);
            // `r.ok()` guards the indexing: after the shape error above, `(*size)[k]` could reach
            // past a short array or into something that isn't one.
            for (std::size_t k = 0; r.ok() && k < 3; ++k) {
                const std::string field = cat("size[", k, ']');
                if (r.number(&(*size)[k], field, *parts[k]) && (*parts[k] < 1 || *parts[k] > 30))
                    r.fail_value(field, "from 1 to 30 metres", (*size)[k]);
            }
        }
        if (const json* decks = r.optional_member(entry, "decks")) r.whole(decks, "decks", 1, 2, "1 or 2", bus.look.decks);
        if (const json* tuning = r.member(entry, "", "tuning"); tuning && r.ok()) {
            std::string error;
            if (auto t = vehicle::tuning_from_json(*tuning, error)) bus.tuning = *t;
            else r.fail("tuning", ": " + error);
        }
        // The wheels are drawn where the axles are; an axle past the body's end would leave a wheel in the air.
        if (r.ok() && (bus.tuning.front_axle > bus.look.length / 2 || bus.tuning.rear_axle < -bus.look.length / 2))
            r.fail("tuning", cat(": field \"", bus.tuning.front_axle > bus.look.length / 2 ? "front_axle" : "rear_axle",
                                 "\": the axles must lie within the body's length (", bus.look.length, " m)"));
        if (!r.ok()) {
            set.errors.push_back(cat(named, ": ", r.fault()));
            continue;
        }
        set.buses.push_back(std::move(bus));
    }
    return set;
}

}  // namespace scenes
