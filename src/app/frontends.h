#pragma once
// The front-ends main() hands a run to. Each is defined in its own folder under src/frontend and returns
// the process's exit status.

#include <functional>

#include "app/game_app.h"
#include "app/options.h"

namespace frontend {

class Runner;

// src/frontend/runner: runs options.script on a fixed step, no window. `extra` adds the commands of
// front-ends that may not be built (the desktop's off-screen screenshot).
int run_headless(app::GameApp& game, const app::Options& options,
                 const std::function<void(Runner&)>& extra = {});

// src/frontend/desktop (target bus_desktop), when it is built: the window, input, audio and drawing.
int run_desktop(app::GameApp& game, const app::Options& options);

}  // namespace frontend
