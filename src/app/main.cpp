#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/frontends.h"
#include "autopilot/autopilot.h"
#include "frontend/runner/script.h"
#ifdef BUS_HAVE_DESKTOP
#include "frontend/desktop/offscreen.h"
#else
#include "app/heap.h"
#endif

namespace {

#ifndef BUS_HAVE_DESKTOP
// Whether the script takes a picture, which only the window's build can make. A script that cannot be
// read or parsed is left to the run, which says what is wrong with it.
bool takes_screenshots(const std::filesystem::path& script) {
    std::ifstream in(script, std::ios::binary);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        // Parsing every line costs more; a line the parser could refuse has a quote in it.
        if (text.find("screenshot") == std::string::npos && text.find('"') == std::string::npos) continue;
        try {
            if (auto line = frontend::parse_line(text, number); line && line->command == "screenshot") return true;
        } catch (const frontend::ScriptError&) {
            return false;
        }
    }
    return false;
}

// The window and the off-screen pictures are busgame-window's, built beside this program, so that a
// headless run loads none of the window's libraries. Returns only when that program cannot be run.
int run_window_build(char** argv) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path window = self.parent_path() / "busgame-window";
    if (!ec && std::filesystem::exists(window, ec)) {
        execv(window.c_str(), argv);
        std::cerr << "busgame: cannot start " << window.string() << ": " << std::strerror(errno) << '\n';
        return 1;
    }
    std::cerr << "busgame: the desktop front-end is not built; run headless with --headless --script FILE\n";
    return 1;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const app::ParsedOptions parsed = app::parse_options(args);
    if (!parsed.error.empty()) {
        std::cerr << "busgame: " << parsed.error << '\n';
        return 2;
    }
    app::Options options = parsed.options;
    // A player meets another opponent and other traffic each time they start; a script stays repeatable.
    if (!options.headless && !options.seed_given) options.seed = std::random_device{}();
    if (options.help) {
        std::cout << app::usage();
        return 0;
    }
#ifndef BUS_HAVE_DESKTOP
    if (!options.headless || (options.script && takes_screenshots(*options.script))) return run_window_build(argv);
    app::prepare_headless_heap();
#endif

    app::GameApp game(options);
    if (!game.start()) return 2;
    if (!options.headless && !options.seed_given)
        game.log().info("random seed " + std::to_string(options.seed) + " (--seed " + std::to_string(options.seed) +
                        " plays the same draws again)");
    if (options.autopilot) autopilot::autopilot_of(game.engine()).engage();
#ifdef BUS_HAVE_DESKTOP
    if (!options.headless) return frontend::run_desktop(game, options);
    const int code = frontend::run_headless(game, options, [&game](frontend::Runner& runner) {
        frontend::add_screenshot_command(runner, game.log());
    });
#else
    const int code = frontend::run_headless(game, options);
#endif
    // Leak checkers want every object taken apart; elsewhere the system frees the run at once.
#ifndef BUS_SANITIZED
    game.end_process(code);
#endif
    return code;
}
