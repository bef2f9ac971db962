#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "app/frontends.h"
#include "frontend/runner/module_commands.h"
#include "frontend/runner/runner.h"

namespace frontend {

namespace {

// Commands and text readers of the game's modules, one line each (module_commands.h).
void add_module_commands(Runner& runner) {
    add_ui_commands(runner);
    add_drive_commands(runner);
    add_input_commands(runner);
    add_pose_commands(runner);
    add_app_commands(runner);
    add_autopilot_commands(runner);
    add_ad_commands(runner);
}

}  // namespace

int run_headless(app::GameApp& game, const app::Options& options, const std::function<void(Runner&)>& extra) {
    const std::string file = options.script->string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*options.script, ec)) {
        std::cerr << "busgame: cannot read script " << file << ": "
                  << (std::filesystem::exists(*options.script, ec) ? "not a file" : "no such file") << '\n';
        return 2;
    }
    std::ifstream in(*options.script, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    if (!in.is_open() || in.bad()) {
        std::cerr << "busgame: cannot read script " << file << ": " << std::strerror(errno) << '\n';
        return 2;
    }

    Runner runner(game.engine(), std::cout, options.dt);
    add_module_commands(runner);
    if (extra) extra(runner);
    // The script begins with the start scene active: its load happens in this first frame.
    game.engine().frame(options.dt);
    return runner.run(text, file).exit_code();
}

}  // namespace frontend
