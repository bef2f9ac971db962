/*
 * Checks the event record both in memory and as a file of JSON lines. Events go in through
 * custom_event(), which numbers them from 1 for each Analytics object. Tests read them back
 * through events(), has_event() and count_with(), or by parsing the file. A memory sink on the log
 * shows whether anything was reported, which should happen only when the file cannot be opened.
 */
#include "platform/services/analytics.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using services::Analytics;

using testing_support::TempFolder;

// parse() throws on a line that is not complete JSON, so a half-written or merged line fails the
// test that reads it.
std::vector<nlohmann::json> read_lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

struct Logged {
    services::Log log;
    std::shared_ptr<services::MemorySink> sink = std::make_shared<services::MemorySink>();
    Logged() { log.add_sink(sink); }
};

TEST(Analytics, KeepsEventsInOrderAndAnswersQueries) {
    Logged logged;
    Analytics analytics(logged.log);
    analytics.custom_event("GamePlay", {{"M1_LevelStart", 3}});
    analytics.custom_event("GamePlay", {{"M1_LevelWin", 3}});
    analytics.custom_event("GamePlay", {{"M1_LevelStart", 4}});
    analytics.custom_event("Settings", {{"volume", 0.5f}, {"name", std::string("Ana")}});

    ASSERT_EQ(analytics.events().size(), 4u);
    EXPECT_EQ(analytics.events()[0].sequence, 1u);
    EXPECT_EQ(analytics.events()[3].sequence, 4u);
    EXPECT_EQ(analytics.events()[3].name, "Settings");

    struct Query {
        const char* key;
        Analytics::Value value;
        bool found;
    };
    // Queries go by parameter key, not event name. Numbers match by value, so the logged int 3 is
    // found as 3.0f, but the string "3" is another kind of value. Keys are case-sensitive.
    const Query queries[] = {
        {"M1_LevelStart", 4, true},      {"M1_LevelStart", 5, false},
        {"M1_LevelWin", 3.0f, true},     {"M1_LevelWin", std::string("3"), false},
        {"volume", 0.5f, true},          {"name", std::string("Ana"), true},
        {"m1_levelwin", 3, false},
    };
    for (const Query& q : queries) EXPECT_EQ(analytics.has_event(q.key, q.value), q.found) << q.key;
    // Counts events that carry the key, whatever its value: here the ones with 3 and 4.
    EXPECT_EQ(analytics.count_with("M1_LevelStart"), 2u);
    EXPECT_EQ(analytics.count_with("M1_LevelFailed"), 0u);
    EXPECT_TRUE(logged.sink->records().empty());
}

TEST(Analytics, AppendsOneJsonLinePerEvent) {
    TempFolder tmp;
    Logged logged;
    const fs::path file = tmp.path() / "busgame" / "analytics.jsonl";
    {
        // The inner block ends this object before the next one opens the same file, as two runs of
        // the game would. Its line must survive, so the file is appended to.
        Analytics earlier(logged.log, file);
        earlier.custom_event("GamePlay", {{"M2_LevelWin", 7}});
    }
    Analytics analytics(logged.log, file);
    ASSERT_TRUE(analytics.writes_file());
    analytics.custom_event("GamePlay", {{"M1_LevelFailed", 2}});
    // The byte 0xFF is never valid in UTF-8, and the JSON library by default throws when it writes
    // such a string. The line must still be written, with U+FFFD (bytes EF BF BD) in its place.
    analytics.custom_event("Tuning", {{"speed", 1.2f}, {"label", std::string("bad \xff byte")}});

    const std::vector<nlohmann::json> lines = read_lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"seq":1,"name":"GamePlay","parameters":{"M2_LevelWin":7}})"));
    // The number is 1 again: it counts within one Analytics object, not within the file.
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"seq":1,"name":"GamePlay","parameters":{"M1_LevelFailed":2}})"));
    EXPECT_EQ(lines[2]["seq"], 2);
    // Compared as text, because a float simply widened to double would be written as
    // 1.2000000476837158.
    EXPECT_EQ(lines[2]["parameters"]["speed"].dump(), "1.2");
    EXPECT_EQ(lines[2]["parameters"]["label"], "bad \xef\xbf\xbd byte");
    EXPECT_TRUE(logged.sink->records().empty());
}

TEST(Analytics, AFileThatCannotBeOpenedIsLoggedOnceAndEventsStayInMemory) {
    TempFolder tmp;
    Logged logged;
    // A plain file now holds the folder's name, so the folder cannot be made and the log file
    // cannot be opened.
    std::ofstream(tmp.path() / "busgame") << "a file where the folder should be";
    const fs::path file = tmp.path() / "busgame" / "analytics.jsonl";

    Analytics analytics(logged.log, file);
    EXPECT_FALSE(analytics.writes_file());
    analytics.custom_event("GamePlay", {{"M3_LevelWin", 1}});
    analytics.custom_event("GamePlay", {{"M3_LevelWin", 2}});

    EXPECT_EQ(analytics.count_with("M3_LevelWin"), 2u);
    // One line for the failed opening and none for the two events that follow.
    ASSERT_EQ(logged.sink->records().size(), 1u);
    EXPECT_NE(logged.sink->records()[0].text.find(file.string()), std::string::npos);
}

}  // namespace
