// The longest parking level of the data (the longest path of guide marks) played to its win by the
// autopilot, in one process, each run in a new game: simulated seconds per wall second, and the
// process's peak memory. Making each game is outside the timing; its scene load, frames and panels are
// inside.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/game_app.h"
#include "autopilot/playtest.h"
#include "figures.h"
#include "scenes/academy_parking_data.h"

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

// The level whose guide marks run furthest from its start to its bay.
int longest_parking_level() {
    std::ifstream in(fs::path(BUS_SOURCE_DIR) / "data" / scenes::kParkingFile);
    const scenes::ParkingSet set = scenes::check_parking_levels(nlohmann::json::parse(in), scenes::kParkingFile);
    int longest = 0;
    float most = -1;
    for (const scenes::ParkingLevelData& level : set.levels) {
        float length = 0;
        core::Vector2 at = level.start.at;
        for (const core::Vector2 mark : level.path) {
            length += (mark - at).magnitude();
            at = mark;
        }
        if (length > most) {
            most = length;
            longest = level.level;
        }
    }
    return longest;
}

double peak_memory_mb() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_LongestParkingLevel(benchmark::State& state) {
    const app::Options o = headless_options();
    const int level = longest_parking_level();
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
