// A gameplay scene in a 1280 x 720 window, every frame stepped through the desktop front-end (engine
// frame, the scene and its longest level with shadows, the UI, the swap) while the autopilot drives the
// bus through the level, so the camera sweeps the scene: the academy's parking yard (mode 4), and the
// snow city with its fog and the snow falling round the camera (mode 3), and the city with its street
// life (mode 1). Needs a display; under Xvfb it measures Mesa's llvmpipe:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/scene_frame_bench
// Reports the median, the 99th percentile and the worst of 600 frames after 120 frames of load and warm-up.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "app/game_app.h"
#include "autopilot/autopilot.h"
#include "autopilot/playtest.h"
#include "figures.h"
#include "frontend/desktop/desktop.h"
#include "longest_levels.h"

namespace {

namespace fs = std::filesystem;

void BM_SceneFrame(benchmark::State& state) {
    const std::string no_display = frontend::find_no_display_reason();
    if (!no_display.empty()) {
        state.SkipWithError(("no display (" + no_display + "); run under xvfb-run").c_str());
        return;
    }
    app::Options o;
    o.memory_store = true;
    o.data_dir = fs::temp_directory_path() / "busgame-bench";
    o.resources = fs::path(BUS_SOURCE_DIR) / "data";
    app::GameApp game(o);
    const autopilot::ModeEntry& mode = *autopilot::find_mode(int(state.range(0)));
    game.store().set_int("mode", mode.mode);
    game.store().set_int(mode.level_key, bench::longest_level(mode.mode));
    game.engine().load_scene(mode.scene);
    frontend::DesktopOptions options;
    options.window.vsync = false;  // measure the work, not the display's pace
    options.audio = false;
    auto desktop = frontend::Desktop::open(game.engine(), game.log(), options);
    if (!desktop) {
        state.SkipWithError("no window");
        return;
    }
    autopilot::autopilot_of(game.engine()).engage();
    for (auto _ : state) {
        for (int i = 0; i < 120; ++i) desktop->step(1.0f / 60.0f);  // the load, the intro, warm-up
        desktop->clear_frame_times();
        for (int i = 0; i < 600; ++i) desktop->step(1.0f / 60.0f);
        std::vector<float> t = desktop->frame_times();
        std::sort(t.begin(), t.end());
        state.SetIterationTime(double(t[t.size() / 2]));
        state.counters["median_s"] = double(t[t.size() / 2]);
        state.counters["p99_s"] = double(t[t.size() * 99 / 100]);
        state.counters["worst_s"] = double(t.back());
        state.counters["meshes"] = double(desktop->painter().view().items.size());
    }
    if (game.engine().active_scene_index() != mode.scene) state.SkipWithError("the scene did not stay loaded");
}
BENCHMARK(BM_SceneFrame)->ArgName("mode")->Arg(4)->Arg(3)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::main(argc, argv,
                       {{"academy 1280x720 under the autopilot, median frame", "BM_SceneFrame/mode:4/iterations:1/manual_time",
                         "", "median_s", "s", 1.0 / 60, false},
                        {"academy 1280x720 under the autopilot, worst frame", "BM_SceneFrame/mode:4/iterations:1/manual_time",
                         "", "worst_s", "s", 0.033, false},
                        {"snow city 1280x720 under the autopilot, median frame", "BM_SceneFrame/mode:3/iterations:1/manual_time",
                         "", "median_s", "s", 1.0 / 60, false},
                        {"snow city 1280x720 under the autopilot, worst frame", "BM_SceneFrame/mode:3/iterations:1/manual_time",
                         "", "worst_s", "s", 0.033, false},
                        {"city with its traffic 1280x720 under the autopilot, median frame",
                         "BM_SceneFrame/mode:1/iterations:1/manual_time", "", "median_s", "s", 1.0 / 60, false},
                        {"city with its traffic 1280x720 under the autopilot, worst frame",
                         "BM_SceneFrame/mode:1/iterations:1/manual_time", "", "worst_s", "s", 0.033, false}});
}
