// The game's window as "auto" draws it at the top of its range: the 3D view at full scale in its own
// target, held there. A machine that gives auto time to spare climbs to it; the one measuring may not,
// so the scale is set and no governor moves it. Quality medium differs from auto only in its scale and
// in having no governor. frame_bench reads this process's peak memory; it takes busgame's options and
// runs until it is stopped (SDL turns SIGTERM into a quit event).

#include <string_view>
#include <vector>

#include <SDL.h>

#include "app/game_app.h"
#include "autopilot/autopilot.h"
#include "frontend/desktop/desktop.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const app::ParsedOptions parsed = app::parse_options(args);
    if (!parsed.error.empty()) return 2;
    app::GameApp game(parsed.options);
    if (!game.start()) return 2;
    if (parsed.options.autopilot) autopilot::autopilot_of(game.engine()).engage();
    frontend::DesktopOptions options;
    options.data_dir = game.data_dir();
    options.quality = app::Quality::Medium;
    auto desktop = frontend::Desktop::open(game.engine(), game.log(), options);
    if (!desktop) return 1;
    frontend::RenderSettings& settings = desktop->painter().renderer().settings();
    settings.resolution_scale = frontend::ResolutionGovernor::kHighest;
    frontend::follow_scale(settings);
    desktop->run();
    desktop.reset();
    SDL_Quit();
    return 0;
}
