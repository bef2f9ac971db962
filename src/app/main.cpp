#include <iostream>
#include <string_view>
#include <vector>

#include "app/frontends.h"
#include "autopilot/autopilot.h"
#ifdef BUS_HAVE_DESKTOP
#include "frontend/desktop/offscreen.h"
#endif

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const app::ParsedOptions parsed = app::parse_options(args);
    if (!parsed.error.empty()) {
        std::cerr << "busgame: " << parsed.error << '\n';
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::cout << app::usage();
        return 0;
    }
#ifndef BUS_HAVE_DESKTOP
    if (!options.headless) {
        std::cerr << "busgame: the desktop front-end is not built; run headless with --headless --script FILE\n";
        return 1;
    }
#endif

    app::GameApp game(options);
    if (!game.start()) return 2;
    if (options.autopilot) autopilot::autopilot_of(game.engine()).engage();
#ifdef BUS_HAVE_DESKTOP
    if (!options.headless) return frontend::run_desktop(game, options);
    return frontend::run_headless(game, options, [&game](frontend::Runner& runner) {
        frontend::add_screenshot_command(runner, game.log());
    });
#else
    return frontend::run_headless(game, options);
#endif
}
