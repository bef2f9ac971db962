// The longest level of each mode (longest_levels.h) played to its win by the autopilot, in one process,
// each run in a new game: simulated seconds per wall second, and the process's peak memory. Making each
// game is outside the timing; its scene load, frames and panels are inside. The argument is the mode:
// 1 the city, 3 the snow, 4 parking.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "app/game_app.h"
#include "autopilot/playtest.h"
#include "figures.h"
#include "longest_levels.h"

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

void BM_LongestLevel(benchmark::State& state) {
    const app::Options o = headless_options();
    const int mode_no = int(state.range(0));
    const int level = bench::longest_level(mode_no);
    const autopilot::ModeEntry& mode = *autopilot::find_mode(mode_no);
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<app::GameApp>(o);
        state.ResumeTiming();
        const autopilot::PlayResult r =
            autopilot::play_level(game->engine(), mode, level, 900, [&] { game->engine().frame(o.dt); });
        state.PauseTiming();
        if (!r.won) state.SkipWithError((std::string(mode.name) + " level " + std::to_string(level) + ": " + r.why).c_str());
        simulated += r.simulated;
        game.reset();
        state.ResumeTiming();
    }
    state.counters["level"] = level;
    state.counters["simulated_s"] = simulated / double(state.iterations());
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    // The whole process's peak so far, which may be another mode's: an upper bound for this one.
    state.counters["peak_mb"] = peak_memory_mb();
}
BENCHMARK(BM_LongestLevel)->ArgName("mode")->Arg(1)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

bench::Figure speed(const char* name, const char* run) {
    return {name, run, "", "sim_s_per_wall_s", "x real time", 500, true};
}
bench::Figure memory(const char* name, const char* run) { return {name, run, "", "peak_mb", "MB", 150, false}; }

}  // namespace

int main(int argc, char** argv) {
    const char* city = "BM_LongestLevel/mode:1/iterations:3/real_time";
    const char* snow = "BM_LongestLevel/mode:3/iterations:3/real_time";
    const char* parking = "BM_LongestLevel/mode:4/iterations:3/real_time";
    return bench::main(argc, argv,
                       {speed("longest city level by the autopilot, in one process", city),
                        memory("longest city level, peak memory", city),
                        speed("longest snow level by the autopilot, in one process", snow),
                        memory("longest snow level, peak memory", snow),
                        speed("longest parking level by the autopilot, in one process", parking),
                        memory("longest parking level, peak memory", parking)});
}
