// The level and bus data as it is checked when read: each broken entry gives exactly one line naming the
// file, the level (or bus) and the field, and is left out; the good entries are kept.

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scene_fixture.h"
#include "scenes/level_data.h"

namespace {

using nlohmann::json;
using scenes::check_buses;
using scenes::check_levels;

// A good two-stop level; the cases break one thing in it.
json good_level(int number) {
    // The number 0 lies outside the accepted 1 to 25 and is a slot the caller's number fills
    // below. Everything else has to stay without a fault, because the cases expect exactly one
    // error each: the drop has the three spots the check asks for with these three passengers, and
    // taking one away here would add a second fault to cases that test something else.
    json level = json::parse(R"({
        "level": 0, "time": 90, "reward": 100, "bags": 0,
        "start": {"at": [2.5, -140], "heading": 0},
        "passengers": [{"shirt": [60, 110, 200]}, {}, {}],
        "first_stop": {"at": [2.5, -70], "heading": 0, "spots": [[4.5, 0]]},
        "route": [{"kind": "drop", "at": [2.5, 50], "heading": 0, "spots": [[3.5, 0], [4, -3], [4.5, -6.5]]}]
    })");
    level["level"] = number;
    return level;
}

// Runs each data file of the repository through its own check. It also asks for levels 1 to 5 and
// for bus 1 by number, because an empty list of levels passes the check without a fault and would
// otherwise go unnoticed.
TEST(LevelDataTest, TheShippedFilesAreClean) {
    for (const char* name : {"levels.json", "buses.json"}) {
        SCOPED_TRACE(name);
        std::ifstream in(scenes_testing::repository_data() / name);
        const json document = json::parse(in);
        // Wrapping the name in a std::string compares the characters; two bare char pointers would
        // be compared by address.
        if (std::string(name) == "levels.json") {
            const auto set = check_levels(document, name);
            // The streamed message is evaluated only when the expectation fails, that is when
            // errors has an entry, so front() is not called on an empty list.
            EXPECT_TRUE(set.errors.empty()) << set.errors.front();
            for (int level = 1; level <= 5; ++level) EXPECT_NE(set.find(level), nullptr) << level;
        } else {
            const auto set = check_buses(document, name);
            EXPECT_TRUE(set.errors.empty()) << set.errors.front();
            EXPECT_NE(set.find(1), nullptr);
        }
    }
}

TEST(LevelDataTest, AGoodLevelReadsAsWritten) {
    // The JSON library turns a list of pairs that each start with a string into an object, and
    // other lists into arrays. So the outer braces make {"levels": ...} and the inner ones an
    // array holding the one level.
    const auto set = check_levels(json{{"levels", {good_level(4)}}}, "levels.json");
    // This has to be a fatal assertion: a refused level is left out of the set, find(4) would then
    // give null, and the next line dereferences it.
    ASSERT_TRUE(set.errors.empty()) << set.errors.front();
    const scenes::LevelData& l = *set.find(4);
    EXPECT_EQ(l.time, 90);
    EXPECT_EQ(l.reward, 100);
    EXPECT_EQ(l.passengers.size(), 3u);
    EXPECT_EQ(l.walking(), 3);
    // The first stop's JSON gives no kind, yet it reads as a pickup; the stops of the route must
    // name theirs.
    EXPECT_EQ(l.first_stop.kind, scenes::StopKind::Pickup);
    ASSERT_EQ(l.route.size(), 1u);
    EXPECT_EQ(l.route[0].kind, scenes::StopKind::Drop);
    EXPECT_EQ(l.route[0].spots[1], (core::Vector2{4, -3}));
    EXPECT_EQ(l.start.at, (core::Vector2{2.5f, -140}));
    // The set holds one level and the answer is 4, so highest() gives the greatest level number
    // and not the count.
    EXPECT_EQ(set.highest(), 4);
}

// Each case lays a JSON merge patch over a good level 2 and puts the result behind a good level 1.
// A null in the patch removes the member, an object is merged member by member, and an array
// replaces the old one whole. So {"start": {"at": [1]}} keeps the heading and shortens the
// position, while a patched route loses the good drop and must bring everything its own stop
// needs, up to the one thing under test.
TEST(LevelDataTest, EachBrokenLevelGivesOneLineAndIsLeftOut) {
    struct Case {
        const char* broken;   // merged into level 2
        const char* error;
    };
    const Case cases[] = {
        {R"({"time": null})", "levels.json: level 2: field \"time\" is missing"},
        {R"({"time": 0})", "levels.json: level 2: field \"time\": expected a whole number of seconds above 0, got 0"},
        {R"({"time": 12.5})",
         "levels.json: level 2: field \"time\": expected a whole number of seconds above 0, got 12.5"},
        {R"({"reward": null})", "levels.json: level 2: field \"reward\" is missing"},
        {R"({"reward": "100"})",
         "levels.json: level 2: field \"reward\": expected a whole number of coins, 0 or more, got \"100\""},
        {R"({"reward": -5})",
         "levels.json: level 2: field \"reward\": expected a whole number of coins, 0 or more, got -5"},
        // Only the first fault is told.
        {R"({"time": null, "reward": null})", "levels.json: level 2: field \"time\" is missing"},
        {R"({"start": null})", "levels.json: level 2: field \"start\" is missing"},
        {R"({"start": {"at": [1]}})", "levels.json: level 2: field \"start.at\": expected [x, z] in metres, got [1]"},
        {R"({"start": {"at": [1, "x"]}})", "levels.json: level 2: field \"start.at[1]\": expected a number, got \"x\""},
        {R"({"first_stop": {"at": [2.5, -70], "spots": [[4.5, 0], ["x", 0]]}})",
         "levels.json: level 2: field \"first_stop.spots[1][0]\": expected a number, got \"x\""},
        {R"({"passengers": [{}]})", "levels.json: level 2: field \"passengers\": a level needs at least 2 passengers, got 1"},
        {R"({"passengers": [{}, {"shirt": [0, 0, 300]}]})",
         "levels.json: level 2: field \"passengers[1].shirt[2]\": expected a whole number from 0 to 255, got 300"},
        {R"({"first_stop": {"spots": null}})", "levels.json: level 2: field \"first_stop.spots\" is missing"},
        {R"({"first_stop": {"at": [2.5, -70], "spots": []}})",
         "levels.json: level 2: field \"first_stop.spots\": a pickup needs its waiting spot, got 0 spots"},
        {R"({"route": []})", "levels.json: level 2: field \"route\": expected at least one stop after the first, got []"},
        {R"({"route": [{"kind": "drop", "at": [2.5, 50]}]})", "levels.json: level 2: field \"route[0].spots\" is missing"},
        {R"({"route": [{"kind": "drop", "at": [2.5, 50], "spots": [[3.5, 0]]}]})",
         "levels.json: level 2: field \"route[0].spots\": a drop needs 3 spots (one for each walking passenger), got 1"},
        {R"({"route": [{"kind": "park", "at": [2.5, 50]}]})",
         "levels.json: level 2: field \"route[0].kind\": expected \"pickup\", \"drop\" or \"finish\", got \"park\""},
        {R"({"route": [{"at": [2.5, 50]}]})", "levels.json: level 2: field \"route[0].kind\" is missing"},
        {R"({"route": [{"kind": "finish", "at": [2.5, 50], "heading": "north"}]})",
         "levels.json: level 2: field \"route[0].heading\": expected a number, got \"north\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.broken);
        json broken = good_level(2);
        // The patch changes the JSON in place, so every case starts from a fresh good_level(2) and
        // no fault carries over to the next.
        broken.merge_patch(json::parse(c.broken));
        const json document{{"levels", {good_level(1), broken}}};
        const auto set = check_levels(document, "levels.json");
        // Comparing the whole list, not just its first entry, also catches a second line about the
        // same level or a stray one about level 1.
        EXPECT_EQ(set.errors, std::vector<std::string>{c.error});
        EXPECT_NE(set.find(1), nullptr);
        EXPECT_EQ(set.find(2), nullptr);
        // The quick reader gives no result at all for a file with one bad level, even though level
        // 1 is sound; it does not hand back the good part.
        EXPECT_FALSE(scenes::read_good_levels(document.dump()));  // left to the check, which names the fault
    }
}

// merge_patch cannot put a null into an array, so the empty entries the route code forbids are written out.
TEST(LevelDataTest, EmptyEntriesAreRefused) {
    // A null written in place differs from a member taken out: "/first_stop" set to null is
    // reported as "is empty", while a level without the member is told it "is missing".
    struct Case {
        const char* path;  // a JSON pointer into level 2
        const char* error;
    };
    const Case cases[] = {
        {"/passengers/1", "levels.json: level 2: field \"passengers[1]\" is empty"},
        {"/route/0", "levels.json: level 2: field \"route[0]\" is empty"},
        {"/route/0/spots/2", "levels.json: level 2: field \"route[0].spots[2]\" is empty"},
        {"/first_stop", "levels.json: level 2: field \"first_stop\" is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        json broken = good_level(2);
        // The pointer must name an entry good_level already has, since indexing a non-const
        // document with a pointer can create what is not there. "/route/0/spots/2", for example,
        // is the last of the drop's three spots.
        broken[json::json_pointer(c.path)] = nullptr;
        const json document{{"levels", {good_level(1), broken}}};
        const auto set = check_levels(document, "levels.json");
        EXPECT_EQ(set.errors, std::vector<std::string>{c.error});
        EXPECT_EQ(set.levels.size(), 1u);
        EXPECT_FALSE(scenes::read_good_levels(document.dump()));
    }
}

// Covers faults found before a level can be named. Until a level has a usable number its messages
// go by position, as in levels[0], so the numbers 0 and 26 are reported that way too. A repeated
// number is usable, so that message says "level 3" and points back to the entry that had it first;
// one of the two is kept.
TEST(LevelDataTest, TheFileAndTheLevelNumbers) {
    struct Case {
        json document;
        std::vector<std::string> errors;
        std::size_t kept;
    };
    json no_number = good_level(1);
    no_number.erase("level");
    const Case cases[] = {
        {json::object(), {"levels.json: field \"levels\": expected an array of levels, got {}"}, 0},
        {json::array(), {"levels.json: field \"levels\": expected an array of levels, got []"}, 0},
        {json{{"levels", 3}}, {"levels.json: field \"levels\": expected an array of levels, got 3"}, 0},
        {json{{"levels", {nullptr, good_level(1)}}}, {"levels.json: levels[0] is empty"}, 1},
        {json{{"levels", {no_number}}}, {"levels.json: levels[0]: field \"level\" is missing"}, 0},
        {json{{"levels", {good_level(26)}}},
         {"levels.json: levels[0]: field \"level\": expected a level number from 1 to 25, got 26"}, 0},
        {json{{"levels", {good_level(0)}}},
         {"levels.json: levels[0]: field \"level\": expected a level number from 1 to 25, got 0"}, 0},
        {json{{"levels", {good_level(3), good_level(3)}}},
         {"levels.json: level 3: field \"level\": level 3 is already given by levels[0]"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document.dump());
        const auto set = check_levels(c.document, "levels.json");
        EXPECT_EQ(set.errors, c.errors);
        EXPECT_EQ(set.levels.size(), c.kept);
        EXPECT_FALSE(scenes::read_good_levels(c.document.dump()));
    }
}

// A file without a fault is read as it is parsed, without its document: to what checking the document
// gives. Anything it is not sure of (the cases above, and these odd but good files) it leaves to the check.
TEST(LevelDataTest, AGoodFileIsReadAsItsCheckedDocument) {
    // Reads the text both ways with the same last level and compares the results. The fatal
    // assertions leave only this lambda, which they can do because it returns nothing, so the
    // calls after a failed one still run.
    const auto same_as_checked = [](const std::string& text, int last_level) {
        SCOPED_TRACE(text.substr(0, 80));
        const auto read = scenes::read_good_levels(text, last_level);
        ASSERT_TRUE(read);
        // The parser refuses comments unless told otherwise. The last argument lets it skip them,
        // so that it accepts the same commented text as the quick reader.
        const auto checked = check_levels(json::parse(text, nullptr, true, /*ignore_comments=*/true), "f", last_level);
        ASSERT_TRUE(checked.errors.empty()) << checked.errors.front();
        EXPECT_EQ(read->levels, checked.levels);
        EXPECT_TRUE(read->errors.empty());
    };
    // The highest level number allowed is handed in for each file: the snow levels end at 15, the
    // others at kMaxLevel.
    for (const auto& [name, last] : {std::pair{"levels.json", scenes::kMaxLevel}, std::pair{"snow_levels.json", 15}}) {
        std::ifstream in(scenes_testing::repository_data() / name);
        same_as_checked(std::string(std::istreambuf_iterator<char>(in), {}), last);
    }
    // Members it does not read anywhere, keys in another order, a first stop's kind (never read), a
    // finish with spots, defaults left out, comments.
    json odd = good_level(2);
    // Counting the document itself, this note reaches eight containers deep: document, levels,
    // level, note, deep, then three nested arrays. The quick reader has to step over all of it and
    // still find the members that follow.
    odd["note"] = {{"deep", {{"er", {1, {2, {3}}}}}}, {"flag", true}, {"none", nullptr}};
    // The first stop has a single spot, too few for a drop with these passengers, so a reader that
    // took this kind seriously would refuse the level.
    odd["first_stop"]["kind"] = "drop";
    odd["passengers"][1] = {{"name", "Ann"}};
    odd.erase("bags");
    odd["start"].erase("heading");
    odd["route"].push_back({{"kind", "finish"}, {"at", {1e6, -0.0}}, {"spots", {{1, 2}}}, {"x", json::array()}});
    // dump() writes the members in alphabetical order, so "first_stop" comes before "level" and a
    // stop's "at" before its "kind"; the reader cannot count on meeting the number or the kind
    // first. Level 2 stands before level 1, and both ways must keep the levels in the same order
    // to compare equal.
    same_as_checked(json{{"tyres", {1, 2}}, {"levels", {odd, good_level(1)}}, {"z", "end"}}.dump(), 25);
    same_as_checked("// levels\n" + json{{"levels", json::array()}}.dump() + "/* none */", 25);

    // A refusal here does not mean a fault: the first two texts are valid JSON that the quick
    // reader declines to judge.
    const char* left_to_the_check[] = {
        R"({"levels": [], "levels": []})",             // a member twice
        R"({"levels": [], "x": [[[[[[[[[]]]]]]]]]})",  // deeper than a good file
        R"({"levels": []} x)",                         // not JSON
    };
    for (const char* text : left_to_the_check) EXPECT_FALSE(scenes::read_good_levels(text)) << text;
}

// The broken bus always follows a good bus 1, so it is buses[1] in messages that cannot use its
// number. Each case must give its one line and leave the good bus as the only one kept.
TEST(LevelDataTest, BrokenBuses) {
    const json good = {{"bus", 1},   {"name", "City Bus"}, {"price", 0},
                       {"seats", 40}, {"color", {250, 190, 20}}, {"tuning", {{"mass", 9000}}}};
    // Bus 2 with these fields over a sound one.
    auto two = [](json fields) {
        json bus = {{"bus", 2}, {"price", 300}, {"seats", 16}, {"tuning", json::object()}};
        // update() replaces whole members at the top level. A case that gives a tuning therefore
        // supplies all of it, and whatever it omits takes its default, such as the rear axle at -3
        // in the front_axle case.
        bus.update(fields);
        return bus;
    };
    struct Case {
        json bus;
        const char* error;
    };
    const Case cases[] = {
        {{{"bus", 2}, {"price", 300}, {"seats", 16}}, "buses.json: bus 2: field \"tuning\" is missing"},
        {two({{"tuning", {{"mass", "heavy"}}}}),
         "buses.json: bus 2: field \"tuning\": field \"mass\": expected a number, got \"heavy\""},
        {two({{"tuning", {{"front_axle", -4}}}}),
         "buses.json: bus 2: field \"tuning\": field \"front_axle\": -4 must lie ahead of rear_axle (-3)"},
        {two({{"color", {1, 2}}}), "buses.json: bus 2: field \"color\": expected [r, g, b] from 0 to 255, got [1,2]"},
        {{{"bus", 0}, {"tuning", json::object()}},
         "buses.json: buses[1]: field \"bus\": expected a bus number from 1, got 0"},
        {two({{"bus", 1}}), "buses.json: bus 1: field \"bus\": bus 1 is given twice"},
        {nullptr, "buses.json: buses[1] is empty"},
        // The garage asks the data for the price: a bus without a readable one is not for sale at all.
        {{{"bus", 2}, {"seats", 16}, {"tuning", json::object()}}, "buses.json: bus 2: field \"price\" is missing"},
        {two({{"price", "300 coins"}}),
         "buses.json: bus 2: field \"price\": expected a price in whole coins, 0 or more, got \"300 coins\""},
        {two({{"price", -5}}), "buses.json: bus 2: field \"price\": expected a price in whole coins, 0 or more, got -5"},
        {two({{"seats", 0}}), "buses.json: bus 2: field \"seats\": expected a whole number of seats from 1, got 0"},
        {two({{"size", {2.5, 3}}}), "buses.json: bus 2: field \"size\": expected [width, height, length] in metres, got [2.5,3]"},
        {two({{"size", {2.5, 3, 40}}}), "buses.json: bus 2: field \"size[2]\": expected from 1 to 30 metres, got 40"},
        {two({{"decks", 3}}), "buses.json: bus 2: field \"decks\": expected 1 or 2, got 3"},
        {two({{"size", {2.2, 2.5, 6}}, {"tuning", {{"front_axle", 3.4}}}}),
         "buses.json: bus 2: field \"tuning\": field \"front_axle\": the axles must lie within the body's length (6 m)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bus.dump());
        const auto set = check_buses(json{{"buses", {good, c.bus}}}, "buses.json");
        EXPECT_EQ(set.errors, std::vector<std::string>{c.error});
        ASSERT_EQ(set.buses.size(), 1u);
        // The mass tells which bus was kept. When both are numbered 1 the number could not, but
        // only the good one gives 9000, so the first entry wins over the repeat.
        EXPECT_EQ(set.buses[0].tuning.mass, 9000);
    }
}

TEST(LevelDataTest, ABusCarriesItsPriceSeatsAndLook) {
    const json bus = {{"bus", 4},         {"price", 1500},        {"seats", 80},
                      {"decks", 2},       {"color", {200, 35, 35}}, {"stripe", {250, 220, 120}},
                      {"size", {2.5, 4, 10.5}}, {"tuning", {{"front_axle", 3.3}, {"rear_axle", -3.2}}}};
    const auto set = check_buses(json{{"buses", {bus}}}, "buses.json");
    ASSERT_TRUE(set.errors.empty()) << set.errors[0];
    const scenes::BusData& b = set.buses.at(0);
    EXPECT_EQ(b.price, 1500);
    EXPECT_EQ(b.seats, 80);
    EXPECT_EQ(b.look.decks, 2);
    // The size is written as width, height, length, so the length is the third number and the
    // height the second. Both values are exact in a float, which allows a plain equality test.
    EXPECT_EQ(b.look.length, 10.5f);
    EXPECT_EQ(b.look.height, 4.0f);
    EXPECT_EQ(b.look.stripe, core::Color::rgb(250, 220, 120));
    // The JSON gives no roof colour, so the field must keep the value a default BusLook has.
    EXPECT_EQ(b.look.roof, scenes::BusLook{}.roof);
}

}  // namespace

// A list longer than a level (or the garage) can hold is refused before anything is read from it or built
// for it.
TEST(LevelDataTest, CountsAboveWhatALevelHoldsAreRefused) {
    // Gives a level 2 whose named list is replaced by n copies of one item, leaving the rest
    // sound, so that the length of the list is the one thing that varies.
    const auto with = [](const char* list, std::size_t n, const json& item) {
        json level = good_level(2);
        level[list] = json::array();
        for (std::size_t i = 0; i < n; ++i) level[list].push_back(item);
        return level;
    };
    const json drop = good_level(2)["route"][0];
    json many_spots = good_level(2);
    // The vector of nine equal [1, 2] pairs becomes a JSON array, one spot more than kMaxSpots
    // allows.
    many_spots["route"][0]["spots"] = json(std::vector<json>(scenes::kMaxSpots + 1, json{1, 2}));
    struct Case {
        json level;
        std::string error;  // empty: the level is kept
    };
    // The passenger and route limits are tried from both sides: the full count is kept and one
    // more is refused. Thirty passengers pass with the drop's three spots unchanged, so the spots
    // a drop needs do not grow with the whole passenger list.
    const Case cases[] = {
        {with("passengers", scenes::kMaxPassengers, json::object()), ""},
        {with("passengers", scenes::kMaxPassengers + 1, json::object()),
         "levels.json: level 2: field \"passengers\": a level holds at most 30 passengers, got 31"},
        {with("route", scenes::kMaxStops, drop), ""},
        {with("route", scenes::kMaxStops + 1, drop),
         "levels.json: level 2: field \"route\": a route holds at most 50 stops after the first, got 51"},
        {many_spots, "levels.json: level 2: field \"route[0].spots\": a stop holds at most 8 spots, got 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const auto set = check_levels(json{{"levels", {c.level}}}, "levels.json");
        EXPECT_EQ(set.errors, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
        EXPECT_EQ(set.levels.size(), c.error.empty() ? 1u : 0u);
    }

    json levels = json::array(), buses = json::array();
    for (int i = 1; i <= scenes::kMaxLevel + 1; ++i) levels.push_back(good_level(i));
    for (int i = 1; i <= scenes::kMaxBuses + 1; ++i)
        buses.push_back({{"bus", i}, {"price", 0}, {"seats", 40}, {"tuning", json::object()}});
    // The last entry is numbered 26, which would be a fault of its own, yet the count is the one
    // error expected: the list's length is judged before its entries.
    EXPECT_EQ(check_levels(json{{"levels", levels}}, "levels.json").errors,
              std::vector<std::string>{"levels.json: field \"levels\": expected at most 25 levels, got 26"});
    EXPECT_EQ(check_buses(json{{"buses", buses}}, "buses.json").errors,
              std::vector<std::string>{"buses.json: field \"buses\": expected at most 50 buses, got 51"});
    // Dropping the last bus brings the list to exactly 50, which must be kept in full.
    buses.erase(buses.end() - 1);
    EXPECT_EQ(check_buses(json{{"buses", buses}}, "buses.json").buses.size(), 50u);
}
