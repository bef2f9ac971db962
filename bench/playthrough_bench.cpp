// Level 1 of the passenger mode played through by its scenario script, in one process: simulated seconds
// per wall-clock second. The game's assembly (store, clips, registry) is made outside the timing; the
// scene builds, frames and panels of the script are inside it.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "app/game_app.h"
#include "frontend/runner/module_commands.h"
#include "frontend/runner/runner.h"

namespace {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_Level1Playthrough(benchmark::State& state) {
    const std::filesystem::path script = std::filesystem::path(BUS_SOURCE_DIR) / "tests/scenarios/city_level1_win.busscript";
    const std::string text = read_file(script);
    app::Options options;
    options.headless = true;
    options.memory_store = true;
    options.data_dir = std::filesystem::temp_directory_path() / "busgame-bench";
    options.resources = std::filesystem::path(BUS_SOURCE_DIR) / "data";
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app::GameApp game(options);
        game.start();
        std::ostringstream out;
        frontend::Runner runner(game.engine(), out, options.dt);
        frontend::add_drive_commands(runner);
        frontend::add_ui_commands(runner);
        state.ResumeTiming();
        game.engine().frame(options.dt);
        const frontend::RunResult result = runner.run(text, script.string());
        state.PauseTiming();
        if (result.exit_code() != 0) state.SkipWithError(out.str().c_str());
        simulated += game.engine().time().unscaled_time();
        state.ResumeTiming();
    }
    state.counters["simulated_s"] = simulated / double(state.iterations());
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Level1Playthrough)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
