// A level file read as the parser goes, for the usual case of a file with nothing wrong in it: its
// document is never built. Anything that would need a message ends the reading, and the file is then
// checked whole by check_levels, which says what is wrong. What is read here, check_levels reads the
// same: the same fields within the same bounds, to the same values.

#include <climits>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenes/level_data.h"

namespace scenes {

namespace {

using nlohmann::json;

// The fields read; members of other names are passed over, as check_levels passes over them.
enum class Field { None, Levels, Level, Time, Reward, Bags, Start, Passengers, FirstStop, Route, Shirt, Kind, At, Heading, Spots };

// A member name as the file spells it, and the field it stands for in a frame.
struct Name {
    const char* text;
    Field field;
};
constexpr Name kTopFields[] = {{"levels", Field::Levels}};
constexpr Name kLevelFields[] = {{"level", Field::Level},      {"time", Field::Time},
                                 {"reward", Field::Reward},    {"bags", Field::Bags},
                                 {"start", Field::Start},      {"passengers", Field::Passengers},
                                 {"first_stop", Field::FirstStop}, {"route", Field::Route}};
constexpr Name kPassengerFields[] = {{"shirt", Field::Shirt}};
constexpr Name kPlaceFields[] = {{"at", Field::At}, {"heading", Field::Heading}};
// The first stop is a pickup whatever it says: its "kind" is not read.
constexpr Name kFirstStopFields[] = {{"at", Field::At}, {"heading", Field::Heading}, {"spots", Field::Spots}};
constexpr Name kStopFields[] = {{"kind", Field::Kind}, {"at", Field::At}, {"heading", Field::Heading}, {"spots", Field::Spots}};

// A good file nests 6 deep; anything deeper is left to check_levels, which bounds the nesting.
constexpr std::size_t kDeepest = 8;

// The parser calls one method for each key, value and bracket, and a false result stops it. Each
// object or array being read has a Frame on frames_ that points at the part of set_ it fills. A
// key picks the member in the top frame, open() pushes a frame for a nested value, number() and
// string() store plain values, and close() pops the frame and checks that it is complete.
class GoodLevels {
public:
    explicit GoodLevels(int last_level) : last_level_(last_level) {}

    // Whole only when the parse succeeded and done() is true; after a failure it holds a partly
    // read level.
    LevelSet& set() { return set_; }
    bool done() const { return frames_.empty() && skip_depth_ == 0 && read_top_; }

    // Null is accepted only inside a member that is not read; none of the read fields takes it.
    bool null() { return passed_over() || fail(); }
    bool boolean(bool) { return passed_over() || fail(); }
    bool number_integer(json::number_integer_t v) { return number(true, v, double(v)); }
    // Values above LLONG_MAX don't fit the signed type that number() compares. Refusing them loses
    // nothing, since every field's upper limit is far lower.
    bool number_unsigned(json::number_unsigned_t v) {
        if (v > json::number_unsigned_t(LLONG_MAX)) return passed_over() || fail();
        return number(true, static_cast<long long>(v), double(v));
    }
    // Not whole, so 3.0 is refused where a whole number is needed, such as "time", but is fine as
    // a heading or coordinate.
    bool number_float(json::number_float_t v, const json::string_t&) { return number(false, 0, v); }
    bool string(json::string_t& v);
    bool binary(json::binary_t&) { return fail(); }
    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool key(json::string_t& k);
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const json::exception&) { return fail(); }

private:
    enum class Kind { Top, Levels, Level, Passengers, Passenger, Colour, Place, Stop, Route, Spots, Point };
    // One open object or array. Its pointers lead into vectors of set_, and stay valid because
    // such a vector grows only when the frame of its previous element has been closed.
    struct Frame {
        Kind kind;
        Field field = Field::None;  // objects: the member being read
        unsigned seen = 0;          // objects: the members read, a bit for each Field
        std::size_t count = 0;      // arrays: the values read
        bool route_stop = false;    // a stop of the route, which says its kind (the first stop is a pickup)
        // What the frame fills, where it has one.
        Place* place = nullptr;
        StopData* stop = nullptr;
        core::Vector2* point = nullptr;
        core::Color* colour = nullptr;
        // Held here until the array closes, so that a colour is set only from three good values.
        int channels[3] = {};
    };

    static bool fail() { return false; }
    // The same bounds as Reader::plain_number; the two must change together.
    static bool plain(double v) { return std::isfinite(v) && std::fabs(v) <= 1e6; }
    // The Field values run from 0 to 14, so each has its own bit in an unsigned: At is 12, giving
    // 4096.
    static unsigned bit(Field f) { return 1u << unsigned(f); }

    // True for a value that is passed over (that of an unread member, or any value inside it).
    bool passed_over() {
        // Inside a skipped object or array every value is passed over. Otherwise skip_next_ covers
        // one value and is used up here: for an unread "note": 5, key() sets it and the 5 clears
        // it.
        if (skip_depth_ > 0) return true;
        if (!skip_next_) return false;
        skip_next_ = false;
        return true;
    }
    bool number(bool whole, long long n, double v);
    bool open(bool object);
    bool push(Frame frame);
    bool close();
    bool level_done(const Frame& level);

    int last_level_;
    LevelSet set_;
    std::vector<Frame> frames_;
    std::vector<int> numbers_;          // the level numbers read so far
    std::vector<bool> stop_has_spots_;  // for each stop of the level being read, the first stop first
    bool skip_next_ = false;
    // Objects and arrays open inside a skipped member; these get no frame, so close() counts them
    // down here instead of popping.
    int skip_depth_ = 0;
    bool read_top_ = false;
};

// Chooses the member that the next value belongs to, from the names the open object knows.
bool GoodLevels::key(json::string_t& k) {
    if (skip_depth_ > 0) return true;
    Frame& f = frames_.back();
    std::span<const Name> names;
    switch (f.kind) {
        case Kind::Top: names = kTopFields; break;
        case Kind::Level: names = kLevelFields; break;
        case Kind::Passenger: names = kPassengerFields; break;
        case Kind::Place: names = kPlaceFields; break;
        case Kind::Stop: names = f.route_stop ? std::span<const Name>(kStopFields) : kFirstStopFields; break;
        default: return fail();
    }
    // Cleared first, or an unknown name after "time" would have its value stored as the time.
    f.field = Field::None;
    for (const Name& n : names)
        if (k == n.text) f.field = n.field;
    if (f.field == Field::None) {
        skip_next_ = true;
        return true;
    }
    if (f.seen & bit(f.field)) return fail();  // a member given twice: the document keeps the last
    f.seen |= bit(f.field);
    return true;
}

// `n` counts only when `whole` is true; `v` is the same number as a double, for headings and
// coordinates.
bool GoodLevels::number(bool whole, long long n, double v) {
    if (passed_over()) return true;
    if (frames_.empty()) return fail();
    Frame& f = frames_.back();
    const auto in = [&](long long low, long long high) { return whole && n >= low && n <= high; };
    switch (f.kind) {
        case Kind::Level: {
            LevelData& level = set_.levels.back();
            int* out = nullptr;
            // Stays false for a member that takes no number, such as "start", so the check below
            // returns before the null `out` is used.
            bool good = false;
            switch (f.field) {
                case Field::Level: good = in(1, last_level_), out = &level.level; break;
                case Field::Time: good = in(1, 24 * 3600), out = &level.time; break;
                case Field::Reward: good = in(0, INT_MAX), out = &level.reward; break;
                case Field::Bags: good = in(0, 1000), out = &level.bags; break;
                default: break;
            }
            if (!good) return fail();
            *out = int(n);
            return true;
        }
        case Kind::Place:
        case Kind::Stop:
            if (f.field != Field::Heading || !plain(v)) return fail();
            // A stop's frame also carries `place`, set to the stop's own place, so one line serves
            // both kinds.
            f.place->heading = float(v);
            return true;
        case Kind::Point:
            // The first number goes to x and the second, the file's z, to y: [12, -30] gives x =
            // 12, y = -30. A third is refused.
            if (f.count >= 2 || !plain(v)) return fail();
            (f.count == 0 ? f.point->x : f.point->y) = float(v);
            ++f.count;
            return true;
        case Kind::Colour:
            if (f.count >= 3 || !in(0, 255)) return fail();
            f.channels[f.count++] = int(n);
            return true;
        default: return fail();
    }
}

bool GoodLevels::string(json::string_t& v) {
    if (passed_over()) return true;
    if (frames_.empty()) return fail();
    Frame& f = frames_.back();
    // The one text that is read is the kind of a route stop. In the first stop "kind" is an
    // unknown name, so its text has already been passed over above.
    if (f.kind != Kind::Stop || f.field != Field::Kind) return fail();
    if (v == "pickup") f.stop->kind = StopKind::Pickup;
    else if (v == "drop") f.stop->kind = StopKind::Drop;
    else if (v == "finish") f.stop->kind = StopKind::Finish;
    else return fail();
    return true;
}

bool GoodLevels::push(Frame frame) {
    // The deepest thing read, a point among a route stop's spots, takes 7 frames: top, levels,
    // level, route, stop, spots, point.
    if (frames_.size() >= kDeepest) return fail();
    frames_.push_back(frame);
    return true;
}

// Starts an object or array: checks that the open frame expects one here, makes the element it
// will fill, and pushes its frame. The push can move frames_, so `f` must not be used after it.
bool GoodLevels::open(bool object) {
    if (skip_depth_ > 0 || skip_next_) {
        skip_next_ = false;
        // Skipped nesting counts towards the same limit: an unread member of a level, with 3
        // frames open, may nest 5 more.
        if (frames_.size() + std::size_t(++skip_depth_) > kDeepest) return fail();
        return true;
    }
    if (frames_.empty()) {
        if (!object || read_top_) return fail();
        read_top_ = true;
        return push({Kind::Top});
    }
    Frame& f = frames_.back();
    // Null until the first level opens; the cases that use it are reached only inside a level.
    LevelData* level = set_.levels.empty() ? nullptr : &set_.levels.back();
    switch (f.kind) {
        case Kind::Top:
            return !object && f.field == Field::Levels && push({Kind::Levels});
        case Kind::Levels:
            if (!object) return fail();
            ++f.count;
            set_.levels.emplace_back();
            // The flags belong to one level, so they start afresh with each.
            stop_has_spots_.clear();
            return push({Kind::Level});
        case Kind::Level:
            if (object && f.field == Field::Start) return push({.kind = Kind::Place, .place = &level->start});
            if (object && f.field == Field::FirstStop) {
                Frame stop{.kind = Kind::Stop, .place = &level->first_stop.place, .stop = &level->first_stop};
                level->first_stop.kind = StopKind::Pickup;
                // Put at the front because "route" may come before "first_stop" in the file; the
                // first stop's flag must be at 0 and route stop i's at i + 1.
                stop_has_spots_.insert(stop_has_spots_.begin(), false);
                return push(stop);
            }
            if (!object && f.field == Field::Passengers) return push({Kind::Passengers});
            if (!object && f.field == Field::Route) return push({Kind::Route});
            return fail();
        case Kind::Passengers:
            if (!object) return fail();
            ++f.count;
            level->passengers.emplace_back();
            return push({.kind = Kind::Passenger, .colour = &level->passengers.back().shirt});
        case Kind::Passenger:
            return !object && f.field == Field::Shirt && push({.kind = Kind::Colour, .colour = f.colour});
        case Kind::Route: {
            if (!object) return fail();
            ++f.count;
            StopData& stop = level->route.emplace_back();
            stop_has_spots_.push_back(false);
            return push({.kind = Kind::Stop, .route_stop = true, .place = &stop.place, .stop = &stop});
        }
        case Kind::Place:
        case Kind::Stop:
            if (!object && f.field == Field::At) return push({.kind = Kind::Point, .point = &f.place->at});
            if (!object && f.kind == Kind::Stop && f.field == Field::Spots) {
                // A route stop being read is the latest one added, so its flag is the last.
                stop_has_spots_[f.route_stop ? stop_has_spots_.size() - 1 : 0] = true;
                return push({.kind = Kind::Spots, .stop = f.stop});
            }
            return fail();
        case Kind::Spots:
            if (object) return fail();
            ++f.count;
            return push({.kind = Kind::Point, .point = &f.stop->spots.emplace_back()});
        default: return fail();
    }
}

// Ends an object or array. What can be judged only at its end, such as missing members and counts,
// is checked here, and false stops the parser.
bool GoodLevels::close() {
    if (skip_depth_ > 0) {
        --skip_depth_;
        return true;
    }
    // Copied, because the pop destroys the original and the checks below still need it.
    const Frame f = frames_.back();
    frames_.pop_back();
    switch (f.kind) {
        case Kind::Top: return (f.seen & bit(Field::Levels)) != 0;
        // An empty list passes; only too many levels are refused.
        case Kind::Levels: return f.count <= std::size_t(last_level_);
        case Kind::Level: return level_done(f);
        case Kind::Passengers: return f.count >= 2 && f.count <= std::size_t(kMaxPassengers);
        case Kind::Colour:
            if (f.count != 3) return fail();
            *f.colour = core::Color::rgb(f.channels[0], f.channels[1], f.channels[2]);
            return true;
        case Kind::Place: return (f.seen & bit(Field::At)) != 0;
        case Kind::Stop: return (f.seen & bit(Field::At)) != 0 && (!f.route_stop || (f.seen & bit(Field::Kind)) != 0);
        case Kind::Route: return f.count >= 1 && f.count <= std::size_t(kMaxStops);
        case Kind::Spots: return f.count <= std::size_t(kMaxSpots);
        case Kind::Point: return f.count == 2;
        // A passenger has no required member: without "shirt" the colour stays as PassengerData
        // starts it.
        default: return true;
    }
}

// Checks what needs the whole level, since its members may come in any order: a drop's spots
// depend on the passengers, which may be read after the route.
bool GoodLevels::level_done(const Frame& f) {
    // "bags" is not among these: a level without it keeps the value LevelData starts with.
    constexpr unsigned kNeeded = (1u << unsigned(Field::Level)) | (1u << unsigned(Field::Time)) |
                                 (1u << unsigned(Field::Reward)) | (1u << unsigned(Field::Start)) |
                                 (1u << unsigned(Field::Passengers)) | (1u << unsigned(Field::FirstStop)) |
                                 (1u << unsigned(Field::Route));
    // Must come before the spots are checked: with "first_stop" known to be read,
    // stop_has_spots_[0] exists and is that stop's flag.
    if ((f.seen & kNeeded) != kNeeded) return fail();
    const LevelData& level = set_.levels.back();
    for (int n : numbers_)
        if (n == level.level) return fail();  // a level given twice
    numbers_.push_back(level.level);
    // The spots each stop needs: a pickup its waiting spot, a drop one destination per walker.
    const auto good = [&](const StopData& stop, bool has_spots) {
        // A finish needs no spots. For a route of a drop and a finish, the flags are first stop,
        // drop, finish, and the drop is checked against the number walking.
        const std::size_t needed =
            stop.kind == StopKind::Pickup ? 1 : stop.kind == StopKind::Drop ? std::size_t(level.walking()) : 0;
        return needed == 0 || (has_spots && stop.spots.size() >= needed);
    };
    if (!good(level.first_stop, stop_has_spots_[0])) return fail();
    for (std::size_t i = 0; i < level.route.size(); ++i)
        if (!good(level.route[i], stop_has_spots_[i + 1])) return fail();
    return true;
}

}  // namespace

// Gives the levels only if the whole text was read without a fault; otherwise nothing, with no
// reason given, and the caller has to turn to check_levels.
std::optional<LevelSet> read_good_levels(std::string_view text, int last_level) {
    GoodLevels reader(last_level);
    bool read = false;
    try {
        // Strict refuses text after the closing brace; comments in the file are skipped.
        read = json::sax_parse(text.begin(), text.end(), &reader, json::input_format_t::json, /*strict=*/true,
                               /*ignore_comments=*/true);
    } catch (const json::exception&) {
        return std::nullopt;
    }
    // The parser's result alone is not relied on: done() also asks that a top object was opened
    // and that every frame and skipped member was closed.
    if (!read || !reader.done()) return std::nullopt;
    return std::move(reader.set());
}

}  // namespace scenes
