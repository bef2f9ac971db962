// The built game, run as a developer or CI runs it: exit statuses, and where a run keeps its files.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the built program through a shell and judges it from outside, by its exit status, its
// output and the files it leaves. The fixture gives each test a fresh temporary folder: script()
// writes a command file there, headless() builds arguments naming that script and a data folder
// beside it, and busgame() runs the line and returns an Outcome. Runs within one test share that
// data folder, so a later run can find what an earlier one stored. A status of -1 means that no
// normal exit was seen.
struct Outcome {
    int status = -1;
    std::string output;  // stdout and stderr
};

class BusgameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "busgame-test-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs a writable string, and
        // dir_ can be set only after it succeeds.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir_ = pattern;
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path script(const std::string& name, const std::string& text) const {
        const fs::path p = dir_ / name;
        // The stream is a temporary that closes at the semicolon, so the text is on disk before a
        // run reads it. Writing the same name again replaces the old script, as the loop over exit
        // statuses does.
        std::ofstream(p) << text;
        return p;
    }

    // Arguments are joined as they stand: the temporary paths hold no blanks.
    Outcome busgame(const std::string& args, const std::string& env = "") const {
        // The environment setting stands before the program, where the shell takes NAME=value as a
        // variable for this one command.
        const std::string command = env + " " BUSGAME_EXE " " + args + " 2>&1";
        Outcome o;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return o;
        std::array<char, 4096> buffer{};
        while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) o.output.append(buffer.data(), n);
        // The pipe has been read to its end by now, so the program cannot block on a full pipe.
        // pclose gives a wait status, not the exit status, hence the two macros.
        const int raw = pclose(pipe);
        o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return o;
    }

    // `more` replaces the default instead of adding to it: a caller with other options must repeat
    // --memory-store, and one that wants a real progress file passes "".
    std::string headless(const fs::path& script_file, const std::string& more = "--memory-store") const {
        return "--headless --data-dir " + (dir_ / "data").string() + " " + more + " --script " + script_file.string();
    }

    fs::path dir_;
};

TEST_F(BusgameTest, ExitStatusSaysHowTheRunEnded) {
    // In the second case `a` was never set, so it reads as 0: expecting 1 fails and expecting 0
    // passes. In the third, `frames x` is a script error, yet the line after it still runs and
    // passes, and the error decides the status: 2.
    const struct {
        const char* script;
        int status;
        const char* last_line;
    } cases[] = {
        {"set-int a 1\nexpect-int a 1\n", 0, "1 passed, 0 failed"},
        {"expect-int a 1\nexpect-int a 0\n", 1, "1 passed, 1 failed"},
        {"expect-int a 0\nframes x\nexpect-int a 0\n", 2, "1 passed, 0 failed, 1 script error"},
    };
    for (const auto& c : cases) {
        const Outcome o = busgame(headless(script("s.busscript", c.script)));
        EXPECT_EQ(o.status, c.status) << o.output;
        EXPECT_TRUE(o.output.ends_with(std::string(c.last_line) + "\n")) << o.output;
    }
    const Outcome failed = busgame(headless(script("f.busscript", "\nexpect-scene 1\n")));
    EXPECT_NE(failed.output.find("f.busscript:2: expected scene 1 (MainMenu), got 0 (Preloading)\n"), std::string::npos)
        << failed.output;
}

TEST_F(BusgameTest, BadStartsExitWithTwoAndOneLine) {
    const fs::path ok = script("ok.busscript", "");
    // The temporary folder exists and so will do for --resources; that leaves scene 5, one past
    // the last index, as the reason to stop.
    const struct {
        std::string args;
        std::string line;
    } cases[] = {
        {"--seed ten", "busgame: --seed ten: expected a whole number from 0 to 4294967295\n"},
        {headless(dir_ / "missing.busscript"), "busgame: cannot read script " + (dir_ / "missing.busscript").string() +
                                                   ": no such file\n"},
        {headless(ok, "--memory-store --start-scene 5 --resources " + dir_.string()), "busgame: error: --start-scene 5: expected a build index from 0 to 4\n"},
    };
    for (const auto& c : cases) {
        const Outcome o = busgame(c.args);
        EXPECT_EQ(o.status, 2) << c.args;
        // The whole output is compared, so a second line of any kind fails the test.
        EXPECT_EQ(o.output, c.line);
    }
}

TEST_F(BusgameTest, EveryErrorLineSaysItComesFromBusgame) {
    // A data folder that cannot be made: no log file, no progress file, and the run goes on.
    std::ofstream(dir_ / "file") << "not a folder";
    const fs::path s = script("s.busscript", "set-int coins 1\nexpect-int coins 1\n");
    // A folder cannot be made beneath a regular file. headless() would name a usable folder and
    // add --memory-store, so the arguments are written out here.
    const Outcome o = busgame("--headless --data-dir " + (dir_ / "file" / "data").string() + " --script " + s.string());
    EXPECT_EQ(o.status, 0) << o.output;
    std::istringstream lines(o.output);
    int errors = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line == "1 passed, 0 failed") continue;
        EXPECT_TRUE(line.starts_with("busgame: ")) << line;
        ++errors;
    }
    EXPECT_GE(errors, 2) << o.output;  // the folder and the log file at least
}

TEST_F(BusgameTest, StartSceneIsActiveWhenTheScriptBegins) {
    // No frame is asked for before the check, so scene 3 must be active by the first command.
    const Outcome o = busgame(headless(script("s.busscript", "expect-scene 3\n"), "--memory-store --start-scene 3"));
    EXPECT_EQ(o.status, 0) << o.output;
}

TEST_F(BusgameTest, ProgressLastsAcrossRunsInTheDataFolder) {
    ASSERT_EQ(busgame(headless(script("a.busscript", "set-int coins 90\n"), "")).status, 0);
    // The run closed its store: the journal went into the file.
    EXPECT_FALSE(fs::exists(dir_ / "data" / "progress.db-wal"));
    // This is a new process, so the 90 can have come only from the file.
    const Outcome o = busgame(headless(script("b.busscript", "expect-int coins 90\n"), ""));
    EXPECT_EQ(o.status, 0) << o.output;
    for (const char* file : {"progress.db", "busgame.log", "analytics.jsonl"})
        EXPECT_TRUE(fs::exists(dir_ / "data" / file)) << file;

    // --memory-store keeps nothing: the stored value is not seen, and the file is not touched.
    const auto written = fs::last_write_time(dir_ / "data" / "progress.db");
    // The default arguments bring --memory-store back. The run also sets coins, so an unchanged
    // file time shows that a write stays away from the file too.
    const Outcome memory = busgame(headless(script("c.busscript", "expect-absent coins\nset-int coins 1\n")));
    EXPECT_EQ(memory.status, 0) << memory.output;
    EXPECT_EQ(fs::last_write_time(dir_ / "data" / "progress.db"), written);
}

TEST_F(BusgameTest, TheDataFolderDefaultsToXdgDataHome) {
    const fs::path s = script("s.busscript", "set-int coins 1\n");
    const Outcome o = busgame("--headless --script " + s.string(), "XDG_DATA_HOME=" + (dir_ / "xdg").string());
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_TRUE(fs::exists(dir_ / "xdg" / "busgame" / "progress.db"));
    // The mask keeps the nine read, write and execute bits, so a group bit inherited from the
    // parent folder does not matter. What is left must be 0700.
    EXPECT_EQ(fs::status(dir_ / "xdg" / "busgame").permissions() & fs::perms::all, fs::perms::owner_all);
}

#ifdef BUS_HAVE_DESKTOP
// The headless build makes no pictures: a script that takes one is run by the window's build.
TEST_F(BusgameTest, AScriptThatTakesAPictureIsRunByTheWindowBuild) {
    const fs::path shot = dir_ / "shot.png";
    const Outcome o = busgame(headless(script("shot.busscript", "frames 1\n# then a picture\nscreenshot " + shot.string() + "\n")));
    // Status 0 or 1 will do here; 2 would mean that the script itself was not understood.
    EXPECT_EQ(o.output.find("unknown command"), std::string::npos) << o.output;
    EXPECT_NE(o.status, 2) << o.output;
}
#else
TEST_F(BusgameTest, WithoutTheDesktopFrontEndItSaysHowToRunHeadless) {
    const Outcome o = busgame("");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.output, "busgame: the desktop front-end is not built; run headless with --headless --script FILE\n");
}
#endif

}  // namespace
