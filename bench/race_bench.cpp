// Race 1 headless, in one process, each run in a new game: played by the autopilot from the opponent
// search to the finish (simulated seconds per second of the game's CPU time), and the cost of one frame
// of logic and physics while both buses race (the autopilot's bus and the opponent), the CPU time of
// each frame over 20 s of the race from 2 s after the start. Making each game is outside the timing; CPU
// time, since the other programs of a busy machine leave it alone.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "app/game_app.h"
#include "autopilot/autopilot.h"
#include "autopilot/playtest.h"
#include "figures.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRace = 1;
// The opponent is released 11 s after the race scene loads (the search, then the intro).
constexpr double kRacing = 13;
constexpr float kFrame = 1.0f / 60.0f;

app::Options headless_options() {
    app::Options o;
    o.headless = true;
    o.memory_store = true;
    o.data_dir = fs::temp_directory_path() / "busgame-bench";
    o.resources = fs::path(BUS_SOURCE_DIR) / "data";
    return o;
}

void BM_RaceOne(benchmark::State& state) {
    const app::Options o = headless_options();
    const autopilot::ModeEntry& race = *autopilot::find_mode(2);
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<app::GameApp>(o);
        state.ResumeTiming();
        const autopilot::PlayResult r =
            autopilot::play_level(game->engine(), race, kRace, 600, [&] { game->engine().frame(o.dt); });
        state.PauseTiming();
        if (!r.won) state.SkipWithError(("race 1: " + r.why).c_str());
        simulated += r.simulated;
        game.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_s"] = simulated / double(state.iterations());
    state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RaceOne)->Unit(benchmark::kMillisecond)->Iterations(3);

// One iteration: a new game, race 1 under the autopilot up to 2 s into the race, then 1200 frames timed
// one by one. The figure is the mean frame; the worst is kept beside it.
double thread_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_RaceFrame(benchmark::State& state) {
    const app::Options o = headless_options();
    for (auto _ : state) {
        auto game = std::make_unique<app::GameApp>(o);
        core::Engine& engine = game->engine();
        game->store().set_int("mode", 2);
        game->store().set_int("race_level", kRace);
        autopilot::Autopilot& pilot = autopilot::autopilot_of(engine);
        pilot.go_on = false;
        pilot.engage();
        const double start = engine.time().unscaled_time();
        engine.load_scene(3);
        while (engine.time().unscaled_time() - start < kRacing) engine.frame(kFrame);
        if (!engine.find_with_tag("AI") || !engine.find_with_tag("Player")) {
            state.SkipWithError("race 1 has not both buses on the course");
            return;
        }
        std::vector<double> t;
        t.reserve(1200);
        for (int i = 0; i < 1200; ++i) {
            const double begin = thread_cpu_seconds();
            engine.frame(kFrame);
            t.push_back(thread_cpu_seconds() - begin);
        }
        double sum = 0;
        for (double v : t) sum += v;
        state.SetIterationTime(sum / double(t.size()));
        state.counters["mean_s"] = sum / double(t.size());
        state.counters["worst_s"] = *std::max_element(t.begin(), t.end());
        game.reset();
    }
}
BENCHMARK(BM_RaceFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::main(argc, argv,
                       {{"race 1 by the autopilot, search to finish, in one process", "BM_RaceOne/iterations:3", "",
                         "sim_s_per_s", "x real time", 500, true},
                        {"race 1, a frame of logic and physics with both buses racing",
                         "BM_RaceFrame/iterations:3/manual_time", "", "mean_s", "s", 0.0005, false}});
}
