// The longest parking level of the data (parking_levels.h) played to its win by the
// autopilot, in one process, each run in a new game: simulated seconds per wall second, and the
// process's peak memory. Making each game is outside the timing; its scene load, frames and panels are
// inside.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "app/game_app.h"
#include "autopilot/playtest.h"
#include "figures.h"
#include "parking_levels.h"

namespace {

namespace fs = std::filesystem;

app::Options headless_options() {
    app::Options o;
    o.headless = true;
    o.memory_store = true;
    o.data_dir = fs::temp_directory_path() / "busgame-bench";
    o.resources = fs::path(BUS_SOURCE_DIR) / "data";
    return o;
}

double peak_memory_mb() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_LongestParkingLevel(benchmark::State& state) {
    const app::Options o = headless_options();
    const int level = bench::longest_parking_level();
    const autopilot::ModeEntry& parking = *autopilot::find_mode(4);
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<app::GameApp>(o);
        state.ResumeTiming();
        const autopilot::PlayResult r =
            autopilot::play_level(game->engine(), parking, level, 900, [&] { game->engine().frame(o.dt); });
        state.PauseTiming();
        if (!r.won) state.SkipWithError(("parking level " + std::to_string(level) + ": " + r.why).c_str());
        simulated += r.simulated;
        game.reset();
        state.ResumeTiming();
    }
    state.counters["level"] = level;
    state.counters["simulated_s"] = simulated / double(state.iterations());
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["peak_mb"] = peak_memory_mb();
}
BENCHMARK(BM_LongestParkingLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench::main(argc, argv,
                       {{"longest parking level by the autopilot, in one process", "BM_LongestParkingLevel/iterations:3/real_time",
                         "", "sim_s_per_wall_s", "x real time", 500, true},
                        {"longest parking level, peak memory", "BM_LongestParkingLevel/iterations:3/real_time", "",
                         "peak_mb", "MB", 150, false}});
}
