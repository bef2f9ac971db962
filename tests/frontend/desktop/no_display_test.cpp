// busgame started for a window where there is no display: one line that says so and how to run
// headless, a non-zero exit, and no hang.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace {

struct Outcome {
    std::string output;
    int status = -1;
};

Outcome run(const std::string& environment) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME=" +
                                testing::TempDir() + "busgame-no-display " + environment + " timeout 30 " +
                                BUSGAME_EXE + " --memory-store 2>&1";
    Outcome r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), int(buffer.size()), pipe)) r.output += buffer.data();
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class NoDisplayTest : public ::testing::TestWithParam<const char*> {};

TEST_P(NoDisplayTest, SaysSoInOneLineAndExitsNonZero) {
    const Outcome r = run(GetParam());
    EXPECT_NE(r.status, 0) << r.output;
    EXPECT_NE(r.status, 124) << "timed out";
    EXPECT_NE(r.status, -1) << "crashed: " << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_NE(r.output.find("no display found"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless --script"), std::string::npos) << r.output;
}

// Nothing set at all, and a display named that no server answers.
INSTANTIATE_TEST_SUITE_P(Environments, NoDisplayTest, ::testing::Values("", "DISPLAY=:93"));

}  // namespace
