/*
 * Reads the races, the opponents and the opponent's bus from a JSON document and checks them
 * before a course is built from them. check_races works on a document already parsed and collects
 * the faults as text; read_races loads the file, hands it over and logs what was collected. Faults
 * are contained: a bad race or opponent is left out by itself, and a bad opponent bus leaves the
 * default in place. Field readers note a fault in the Reader, so most callers read on and ask ok()
 * at the end.
 */
#include "scenes/academy_race_data.h"

#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "scenes/data_reader.h"

namespace scenes {

namespace {

using nlohmann::json;
using race::PieceKind;
using race::TrackPiece;
using services::cat;

constexpr std::size_t kMaxOpponents = 32;
// Compared with std::string::size(), so it counts bytes: a UTF-8 letter outside ASCII uses two or
// more.
constexpr std::size_t kMaxName = 24;

// Both limits are allowed values. On failure out is left alone, so a default set beforehand
// survives.
bool within(Reader& r, const json* v, const std::string& field, float min, float max, std::string_view unit, float& out) {
    float n = 0;
    if (!r.number(v, field, n)) return false;
    if (n < min || n > max) return r.fail_value(field, cat("from ", min, " to ", max, ' ', unit), *v);
    out = n;
    return true;
}

// The road's width has to be known already, because it is the smallest radius allowed.
bool read_piece(Reader& r, const json& v, const std::string& field, float width, TrackPiece& out) {
    if (!r.object(&v, field)) return false;
    const json* straight = r.optional_member(v, "straight");
    const json* turn = r.optional_member(v, "turn");
    const json* bridge = r.optional_member(v, "bridge");
    // Counts the keys present: a piece with both "straight" and "turn" gives 2, one with neither
    // gives 0, and both are refused.
    if (int(straight != nullptr) + int(turn != nullptr) + int(bridge != nullptr) != 1)
        return r.fail(field, ": expected one of \"straight\", \"turn\" or \"bridge\"");
    // The result can be ignored here and below, since a fault stays in the reader and r.ok() at
    // the end reports it.
    within(r, r.member(v, field + '.', "speed"), field + ".speed", kMinSpeed, kMaxSpeed, "km/h", out.speed);
    if (straight) {
        out.kind = PieceKind::Straight;
        within(r, straight, field + ".straight", 10, 1500, "metres", out.length);
    } else if (turn) {
        out.kind = PieceKind::Turn;
        // The range alone would let through bends near zero, so these are refused separately: 5
        // fails, -10 passes. The second test runs only on a number that was in range.
        if (within(r, turn, field + ".turn", -270, 270, "degrees", out.angle) && std::abs(out.angle) < 10)
            r.fail_value(field + ".turn", "a bend of 10 to 270 degrees either way", *turn);
        // With the radius at least the width, the inner edge keeps a radius of half the width or
        // more and cannot fold over itself.
        within(r, r.member(v, field + '.', "radius"), field + ".radius", width, 400,
               cat("metres (at least the road's width)"), out.radius);
    } else {
        out.kind = PieceKind::Bridge;
        // Set before the optional height is read, because the shortest length below depends on it
        // even when no height is given.
        out.height = 5;
        if (const json* h = r.optional_member(v, "height")) within(r, h, field + ".height", 2, 8, "metres", out.height);
        // Two ramps and 10 m of deck. A higher bridge needs longer ramps, so the limit is worked
        // out for each piece; lay_bridge relies on a deck being left over.
        const float shortest = 2 * race::ramp_length(out.height) + 10;
        within(r, bridge, field + ".bridge", shortest, 600, cat("metres (its ramps and a deck at ", out.height, " m)"),
               out.length);
    }
    return r.ok();
}

// Fields are read in an order that matters: the width before the track, whose bends are checked
// against it, and the course as a whole only once every piece is good.
bool read_race(Reader& r, const json& v, RaceData& out) {
    r.whole(r.member(v, "", "reward"), "reward", 0, std::numeric_limits<int>::max(), "a whole number of coins, 0 or more",
            out.reward);
    if (const json* w = r.optional_member(v, "width")) within(r, w, "width", kMinWidth, kMaxWidth, "metres", out.width);
    if (const json* start = r.member(v, "", "start"); r.object(start, "start")) r.place(*start, "start.", out.start);
    const json* track = r.member(v, "", "track");
    if (!r.array(track, "track")) return false;
    if (track->empty() || track->size() > kMaxPieces)
        return r.fail("track", cat(": expected 1 to ", kMaxPieces, " pieces, got ", track->size()));
    // Stops at the first fault, including one left by the reward, width or start above, so later
    // pieces are not reported.
    for (std::size_t i = 0; r.ok() && i < track->size(); ++i) {
        TrackPiece piece;
        if (read_piece(r, (*track)[i], cat("track[", i, ']'), out.width, piece)) out.track.push_back(piece);
    }
    // Past this point the track has at least one piece and all are valid, which front() and the
    // layout below depend on.
    if (!r.ok()) return false;
    if (out.track.front().kind != PieceKind::Straight || out.track.front().length < kMinStartStraight)
        return r.fail("track[0]", cat(": the grid needs a straight of at least ", kMinStartStraight, " m first"));

    // A trial layout used only for these checks; course_template lays its own from the same data.
    const race::Track laid(out.start, out.track);
    if (laid.length() > kMaxCourseLength)
        return r.fail("track", cat(": the course is ", int(laid.length()), " m long, at most ", int(kMaxCourseLength), " m"));
    // The samples run on into the run-off, whose piece number lies past the data's pieces. Such a
    // point is blamed on the track as a whole, since there is no entry to name.
    for (const race::TrackPoint& p : laid.sample(20, 10))
        if (std::abs(p.at.x) > kGroundReach || std::abs(p.at.z) > kGroundReach)
            return r.fail(p.piece < int(out.track.size()) ? cat("track[", p.piece, ']') : std::string("track"),
                          cat(": the road leaves the ground at [", int(p.at.x), ", ", int(p.at.z), "] (the ground reaches ",
                              int(kGroundReach), " m each way)"));
    return true;
}

bool read_opponent(Reader& r, const json& v, const std::string& field, OpponentData& out) {
    if (!r.object(&v, field)) return false;
    const json* name = r.member(v, field + '.', "name");
    // The type is tested first, because get<std::string>() throws on any other JSON type.
    if (name && (!name->is_string() || name->get<std::string>().empty() || name->get<std::string>().size() > kMaxName))
        return r.fail_value(field + ".name", cat("a name of 1 to ", kMaxName, " characters"), *name);
    if (name) out.name = name->get<std::string>();
    if (const json* c = r.optional_member(v, "background")) r.colour(c, field + ".background", out.look.background);
    if (const json* c = r.optional_member(v, "skin")) r.colour(c, field + ".skin", out.look.skin);
    if (const json* c = r.optional_member(v, "hair")) r.colour(c, field + ".hair", out.look.hair);
    return r.ok();
}

// A document without the list is accepted and leaves the opponents empty. A list that is too long
// is refused whole, not cut short.
void read_opponents(const json& document, std::string_view file, RaceSet& set) {
    const auto list = document.find("opponents");
    if (list == document.end()) return;
    if (!list->is_array() || list->size() > kMaxOpponents) {
        set.errors.push_back(cat(file, ": field \"opponents\": expected an array of at most ", kMaxOpponents,
                                 " opponents, got ", shown(*list)));
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        // A new reader for each entry, so one opponent's fault does not condemn the next.
        Reader r;
        OpponentData opponent;
        if (read_opponent(r, (*list)[i], cat("opponents[", i, ']'), opponent)) set.opponents.push_back(opponent);
        else set.errors.push_back(cat(file, ": ", r.fault()));
    }
}

void read_opponent_bus(const json& document, std::string_view file, RaceSet& set) {
    const auto v = document.find("opponent_bus");
    if (v == document.end()) return;
    Reader r;
    OpponentBus bus;
    if (r.object(&*v, "opponent_bus")) {
        r.whole(r.member(*v, "opponent_bus.", "bus"), "opponent_bus.bus", 1, kMaxBuses,
                cat("a bus number from 1 to ", kMaxBuses), bus.bus);
        if (const json* c = r.optional_member(*v, "color")) r.colour(c, "opponent_bus.color", bus.body);
        if (const json* c = r.optional_member(*v, "stripe")) r.colour(c, "opponent_bus.stripe", bus.stripe);
        if (const json* c = r.optional_member(*v, "roof")) r.colour(c, "opponent_bus.roof", bus.roof);
    }
    // The bus is taken over whole or not at all, so one bad colour cannot leave a half-read
    // livery. The message names the bus that remains in the set.
    if (r.ok()) set.opponent_bus = bus;
    else set.errors.push_back(cat(file, ": ", r.fault(), "; the opponent drives bus ", set.opponent_bus.bus));
}

}  // namespace

// Gives null for a race that was left out or never listed. The pointer leads into races, so it is
// good only while that vector is unchanged and alive.
const RaceData* RaceSet::find(int race) const {
    for (const auto& r : races)
        if (r.race == race) return &r;
    return nullptr;
}

RaceSet check_races(const json& document, std::string_view file) {
    RaceSet set;
    set.last = read_level_entries(document, file, set.errors, [&](Reader& r, const json& entry, int number) {
        if (number > kLastRace) return r.fail("level", cat(": the races end at ", kLastRace, ", got ", number));
        RaceData race;
        race.race = number;
        if (!read_race(r, entry, race)) return false;
        set.races.push_back(std::move(race));
        return true;
    });
    // Named fields exist only in a JSON object, so for any other document both lookups are
    // skipped.
    if (document.is_object()) {
        read_opponents(document, file, set);
        read_opponent_bus(document, file, set);
    }
    return set;
}

RaceSet read_races(core::Engine& engine) {
    auto document = engine.resources().load_json(kRacesFile);  // logs a missing or unreadable file
    // Without a document the caller gets an empty set, in which find() returns null for every
    // race.
    if (!document) return {};
    RaceSet set = check_races(*document, kRacesFile);
    for (const auto& error : set.errors) engine.log().error(error);
    return set;
}

}  // namespace scenes
