// Playing levels headless as scripts/playtest does: the same seed gives the same final state, the levels
// are found in the data with what is wrong with them, and the runner's autopilot command.

#include <numeric>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "autopilot/outcome.h"
#include "autopilot/playtest.h"
#include "frontend/runner/module_commands.h"
#include "frontend/runner/runner.h"
#include "scenes/level_data.h"
#include "scenes/scene_fixture.h"

namespace {

using scenes_testing::SceneFixture;

// Lists and plays the levels of mode 1 without a window and checks what the autopilot reports
// about them. The two helpers pass it a callback that steps the fixture by one frame, so the
// autopilot decides how long to go on and the fixture how a frame is run. Tests that need a spoilt
// level rewrite levels.json in a temporary folder first and then build the fixture on it. The
// remaining tests read outcomes from analytics events and check the exit codes of the runner's
// command.
autopilot::LevelList city_levels(SceneFixture& f) {
    return autopilot::list_levels(f.engine(), *autopilot::find_mode(1), [&] { f.frames(1); });
}

// Levels are numbered from 1, while the array in levels.json starts at 0: level 1 is levels[0].
autopilot::PlayResult play(SceneFixture& f, int level) {
    return autopilot::play_level(f.engine(), *autopilot::find_mode(1), level, 300, [&] { f.frames(1); });
}

TEST(PlaytestTest, TheSameSeedPlaysALevelToTheSameResultTimeAndState) {
    autopilot::PlayResult runs[2];
    for (auto& run : runs) {
        // A new fixture for each run keeps the first from leaving anything behind for the second.
        // Neither sets a seed, so both begin with the fixture's own.
        SceneFixture f;
        run = play(f, 2);
    }
    EXPECT_TRUE(runs[0].won) << runs[0].why;
    EXPECT_EQ(runs[0].why, "won");
    EXPECT_GT(runs[0].simulated, 20);
    // The times are compared exactly: a tolerance would hide small differences between runs that
    // ought to be identical.
    EXPECT_EQ(runs[0].simulated, runs[1].simulated);
    EXPECT_EQ(runs[0].state, runs[1].state);
}

TEST(PlaytestTest, ALevelThatRunsOutOfTimeIsLostAndSaysWhy) {
    scenes_testing::TempData data;
    nlohmann::json levels = nlohmann::json::parse(std::ifstream(data.dir / "levels.json"));
    // Three seconds are too few to reach the first stop, so the reason must still name that stop
    // as the goal.
    levels["levels"][0]["time"] = 3;
    std::ofstream(data.dir / "levels.json") << levels;
    SceneFixture f(data.dir);
    const autopilot::PlayResult r = play(f, 1);
    EXPECT_FALSE(r.won);
    // rfind from position 0 finds the text only at the very start, which makes this a test of the
    // prefix.
    EXPECT_EQ(r.why.rfind("M1_LevelFailed", 0), 0u) << r.why;
    EXPECT_NE(r.why.find("goal /Level 1(Clone)/First Stop"), std::string::npos) << r.why;
    // Below 5, the run was ended by the level's own time and not by the 300 passed in play().
    EXPECT_LT(r.simulated, 5);
}

TEST(PlaytestTest, LevelsAreFoundInTheDataWithEveryLevelThatCannotBePlaced) {
    {
        SceneFixture f;
        const autopilot::LevelList city = city_levels(f);
        std::vector<int> all(scenes::kMaxLevel);
        std::iota(all.begin(), all.end(), 1);
        EXPECT_EQ(city.levels, all);
        EXPECT_TRUE(city.problems.empty());
    }
    scenes_testing::TempData data;
    nlohmann::json levels = nlohmann::json::parse(std::ifstream(data.dir / "levels.json"));
    // Index 1 is level 2. It alone is spoilt, so the list must go 1, 3 and onwards, one short of
    // the full count.
    levels["levels"][1]["route"][0]["spots"] = nlohmann::json::array({{1, 1}});
    std::ofstream(data.dir / "levels.json") << levels;
    SceneFixture f(data.dir);
    f.engine().provide<services::MemorySink>(*f.t.sink);  // where the game reads back its own errors
    const autopilot::LevelList broken = city_levels(f);
    ASSERT_EQ(broken.levels.size(), std::size_t(scenes::kMaxLevel) - 1);
    EXPECT_EQ(broken.levels[0], 1);
    EXPECT_EQ(broken.levels[1], 3);
    // One fault gives two problems: the data error that names the field, then the statement that
    // the level cannot be placed.
    ASSERT_EQ(broken.problems.size(), 2u);
    EXPECT_NE(broken.problems[0].find("level 2: field \"route[0].spots\""), std::string::npos) << broken.problems[0];
    EXPECT_NE(broken.problems[1].find("level 2 cannot be placed"), std::string::npos) << broken.problems[1];
}

TEST(OutcomeTest, EveryModesResultsAreReadByTheirNumberAlsoWhenOnlyTheNewestAreKept) {
    services::Log log;
    services::Analytics analytics(log);
    analytics.set_memory_limit(2);  // as the window keeps them
    for (const char* key : {"M1_LevelStart", "M1_LevelWin", "M2_LevelFailed", "M3_LevelWin", "coins"})
        analytics.custom_event("GamePlay", {{key, 1}});
    analytics.custom_event("Other", {{"M1_LevelWin", 1}});
    std::vector<autopilot::Outcome> seen;
    // Six events are recorded, so those after 3 are numbers 4, 5 and 6. All three must still be
    // there despite the limit of 2, which is therefore not an exact count.
    for (const auto& event : autopilot::events_after(analytics, 3)) seen.push_back(autopilot::outcome_of(event));
    using autopilot::Outcome;
    // Event 4 is M3_LevelWin, a win; event 5 is coins, no result; event 6 has a winning key but
    // the name Other instead of GamePlay, so it does not count.
    EXPECT_EQ(seen, (std::vector<Outcome>{Outcome::Won, Outcome::None, Outcome::None}));
    EXPECT_EQ(autopilot::last_sequence(analytics), 6u);
    EXPECT_TRUE(autopilot::events_after(analytics, 6).empty());
}

TEST(PlaytestTest, TheRunnersAutopilotCommand) {
    // A malformed command is a script error and gives 2, not the 1 of a failed expectation. The
    // first script ends with 0, which shows that the command is known to the runner.
    const struct {
        const char* script;
        int exit_code;
    } cases[] = {
        {"autopilot on\nexpect-value Autopilot.engaged true\nautopilot off\nexpect-value Autopilot.engaged false\n", 0},
        {"autopilot sideways\n", 2},
        {"autopilot play 7 1\n", 2},
        {"autopilot play 1 1 0\n", 2},
        {"autopilot play 1\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Each script gets its own engine, so an autopilot left on by one cannot affect the next.
        SceneFixture f;
        std::ostringstream out;
        frontend::Runner runner(f.engine(), out);
        frontend::add_autopilot_commands(runner);
        EXPECT_EQ(runner.run(c.script, "test").exit_code(), c.exit_code) << out.str();
    }
}

}  // namespace
