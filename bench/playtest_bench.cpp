// Every level the data gives, of every mode, played to its result by the autopilot one after another in
// one process, each in a new game as scripts/playtest plays each in a process of its own: levels per
// wall-clock minute on one core, and simulated seconds per wall second. Making each game is outside the
// timing; its scene loads, frames and panels are inside.

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "app/game_app.h"
#include "autopilot/playtest.h"

namespace {

app::Options options() {
    app::Options o;
    o.headless = true;
    o.memory_store = true;
    o.data_dir = std::filesystem::temp_directory_path() / "busgame-bench";
    o.resources = std::filesystem::path(BUS_SOURCE_DIR) / "data";
    return o;
}

void BM_PlaytestEveryLevel(benchmark::State& state) {
    const app::Options o = options();
    std::vector<std::pair<const autopilot::ModeEntry*, int>> levels;
    {
        app::GameApp game(o);
        for (const autopilot::ModeEntry& mode : autopilot::modes())
            for (int level : autopilot::list_levels(game.engine(), mode, [&] { game.engine().frame(o.dt); }).levels)
                levels.emplace_back(&mode, level);
    }
    double simulated = 0, played = 0;
    for (auto _ : state) {
        for (const auto& [mode, level] : levels) {
            state.PauseTiming();
            auto game = std::make_unique<app::GameApp>(o);
            state.ResumeTiming();
            const autopilot::PlayResult r =
                autopilot::play_level(game->engine(), *mode, level, 900, [&] { game->engine().frame(o.dt); });
            state.PauseTiming();
            if (!r.won) state.SkipWithError(("level " + std::to_string(level) + ": " + r.why).c_str());
            simulated += r.simulated;
            played += 1;
            game.reset();
            state.ResumeTiming();
        }
    }
    state.counters["levels"] = double(levels.size());
    // Levels a wall-clock second; sixty times that a minute.
    state.counters["levels_played"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlaytestEveryLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
