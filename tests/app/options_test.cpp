// The command line: every option, and one clear line for each kind of bad one.

#include "app/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Hands argument lists straight to the parser, with no program name in front, and checks the two
// halves of its result: the options when the error is empty, or else the exact error text. No game
// is started, so the errors lack the "busgame: " that the program prints before them. The disk
// still matters for --resources, which must name an existing folder.
app::ParsedOptions parse(std::vector<std::string_view> args) { return app::parse_options(args); }

TEST(Options, DefaultsPlayTheGame) {
    const auto p = parse({});
    ASSERT_EQ(p.error, "");
    const app::Options& o = p.options;
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.memory_store);
    EXPECT_FALSE(o.store_path);
    EXPECT_FALSE(o.data_dir);
    EXPECT_EQ(o.seed, 0u);
    // 0 is also a seed a player may give, so a separate flag tells `--seed 0` from no seed at all.
    EXPECT_FALSE(o.seed_given);
    EXPECT_FLOAT_EQ(o.dt, 1.0f / 60);
    EXPECT_EQ(o.start_scene, 0);
    // The default folder is absolute, so it does not depend on where the game is started from.
    EXPECT_TRUE(o.resources.is_absolute());
    EXPECT_EQ(o.resources.filename(), "data");
}

TEST(Options, EveryOptionIsRead) {
    // Both spellings are used, `--store=VALUE` and a value as the next argument. --memory-store is
    // missing because it excludes --store, and it gets its own call below. /tmp serves as a folder
    // that exists.
    const auto p = parse({"--headless", "--script", "a.busscript", "--store=/tmp/p.db", "--seed", "42", "--dt", "0.02",
                          "--start-scene", "3", "--data-dir", "/tmp/d", "--resources", "/tmp", "--verbose", "--fullscreen",
                          "--autopilot", "--quality", "low"});
    ASSERT_EQ(p.error, "");
    const app::Options& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "a.busscript");
    EXPECT_EQ(o.store_path, "/tmp/p.db");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.seed_given);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.start_scene, 3);
    EXPECT_EQ(o.data_dir, "/tmp/d");
    EXPECT_EQ(o.resources, "/tmp");
    EXPECT_TRUE(o.verbose);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.autopilot);
    EXPECT_EQ(o.quality, app::Quality::Low);
    EXPECT_EQ(parse({}).options.quality, app::Quality::Auto);
    EXPECT_EQ(parse({"--quality=high"}).options.quality, app::Quality::High);
    EXPECT_TRUE(parse({"--headless", "--script", "a", "--memory-store"}).options.memory_store);
    // Help does not end the parse with an error when other options follow it.
    EXPECT_TRUE(parse({"--help", "--seed", "1"}).options.help);
    EXPECT_FLOAT_EQ(parse({"--dt", "0.001"}).options.dt, 0.001f);  // the shortest step there is
}

TEST(Options, BadOptionsNameTheOptionAndWhatWasExpected) {
    // The bad value is quoted as it was typed: 1e-9 stays 1e-9. 4294967296 is 2^32, one more than
    // the largest seed. The last three cases hold options that are good in themselves but wrong in
    // their combination: --headless and --script need each other, and the two stores exclude each
    // other.
    const struct {
        std::vector<std::string_view> args;
        const char* error;
    } cases[] = {
        {{"--fast"}, "unknown option --fast (see --help)"},
        {{"level1"}, "unexpected argument level1 (see --help)"},
        {{"--seed"}, "--seed: expected N after it"},
        {{"--seed", "-1"}, "--seed -1: expected a whole number from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "--seed 4294967296: expected a whole number from 0 to 4294967295"},
        {{"--seed="}, "--seed: expected N, got nothing"},
        {{"--dt", "0"}, "--dt 0: expected seconds from 0.001 to 0.333"},
        {{"--dt", "1e-9"}, "--dt 1e-9: expected seconds from 0.001 to 0.333"},
        {{"--dt", "0.0009"}, "--dt 0.0009: expected seconds from 0.001 to 0.333"},
        {{"--dt", "0.5"}, "--dt 0.5: expected seconds from 0.001 to 0.333"},
        {{"--dt", "inf"}, "--dt inf: expected seconds from 0.001 to 0.333"},
        {{"--start-scene", "-2"}, "--start-scene -2: expected a build index (0 or more)"},
        {{"--resources", "/no/such/folder"}, "--resources /no/such/folder: expected an existing folder"},
        {{"--headless=yes"}, "--headless: takes no value"},
        {{"--quality", "ultra"}, "--quality ultra: expected low, medium, high or auto"},
        {{"--headless"}, "--headless: expected --script FILE with it"},
        {{"--script", "a"}, "--script: expected --headless with it"},
        {{"--headless", "--script", "a", "--memory-store", "--store", "p.db"},
         "--memory-store: expected no --store with it (choose one)"},
    };
    // A list gives one error text, compared in full, so a change of wording in the parser must be
    // made here too.
    for (const auto& c : cases) EXPECT_EQ(parse(c.args).error, c.error);
}

}  // namespace
