// Level 1 of the passenger mode played through by its scenario script: in one process (the game's
// assembly outside the timing, the scene builds, frames and panels of the script inside it), and as
// a player's run of busgame would go, a whole process with its start-up. Also the start-up alone:
// busgame running a script that stops after the first frame.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "app/game_app.h"
#include "figures.h"
#include "frontend/runner/module_commands.h"
#include "frontend/runner/runner.h"
#include "process.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScenario = fs::path(BUS_SOURCE_DIR) / "tests/scenarios/city_level1_win.busscript";

std::string read_file(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

app::Options headless_options() {
    app::Options options;
    options.headless = true;
    options.memory_store = true;
    options.data_dir = fs::temp_directory_path() / "busgame-bench";
    options.resources = fs::path(BUS_SOURCE_DIR) / "data";
    return options;
}

// Runs the script in a fresh game; the simulated seconds, or a negative number when it failed.
double play(const app::Options& options, const std::string& text, const fs::path& script, std::string& out_text) {
    app::GameApp game(options);
    game.start();
    std::ostringstream out;
    frontend::Runner runner(game.engine(), out, options.dt);
    frontend::add_drive_commands(runner);
    frontend::add_ui_commands(runner);
    game.engine().frame(options.dt);
    const frontend::RunResult result = runner.run(text, script.string());
    out_text = out.str();
    return result.exit_code() == 0 ? game.engine().time().unscaled_time() : -1.0;
}

void BM_Level1Playthrough(benchmark::State& state) {
    const std::string text = read_file(kScenario);
    const app::Options options = headless_options();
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
        const frontend::RunResult result = runner.run(text, kScenario.string());
        state.PauseTiming();
        if (result.exit_code() != 0) state.SkipWithError(out.str().c_str());
        simulated += game.engine().time().unscaled_time();
        state.ResumeTiming();
    }
    state.counters["simulated_s"] = simulated / double(state.iterations());
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Level1Playthrough)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's own start-up, inside the process: the store, the engine, the first scene and its frame.
void BM_GameStartup(benchmark::State& state) {
    const app::Options options = headless_options();
    for (auto _ : state) {
        app::GameApp game(options);
        game.start();
        game.engine().frame(options.dt);
    }
}
BENCHMARK(BM_GameStartup)->Unit(benchmark::kMillisecond);

// One run of busgame, as from a shell; not passed when it could not start or did not pass.
bench::Ended run_busgame(const fs::path& script, const fs::path& data_dir) {
    const std::string resources = (fs::path(BUS_SOURCE_DIR) / "data").string();
    const pid_t pid = bench::spawn_quiet(BUSGAME_EXE, {"--headless", "--memory-store", "--script", script.string(),
                                                       "--data-dir", data_dir.string(), "--resources", resources});
    if (!pid) return {};
    return bench::wait_for(pid);
}

// Runs busgame once per iteration; beside the wall time, each run's CPU time and page faults.
void run_each_iteration(benchmark::State& state, const fs::path& script, const fs::path& data_dir,
                        const char* failure) {
    double cpu = 0;
    double faults = 0;
    for (auto _ : state) {
        const bench::Ended run = run_busgame(script, data_dir);
        if (!run.passed) state.SkipWithError(failure);
        cpu += run.cpu_seconds;
        faults += double(run.page_faults);
    }
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}

// The whole process up to and past the first frame of a script: loading, the store, the engine, the
// first scene, and the way out.
void BM_ProcessStartup(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / "busgame-bench";
    fs::create_directories(dir);
    const fs::path script = dir / "first_frame.busscript";
    std::ofstream(script) << "expect-scene 0\n";
    run_each_iteration(state, script, dir, "busgame did not run the one-line script");
}
BENCHMARK(BM_ProcessStartup)->Unit(benchmark::kMillisecond)->UseRealTime();

// Level 1's scenario as a process: simulated seconds per wall second, start-up included.
void BM_ProcessLevel1(benchmark::State& state) {
    std::string out;
    const double simulated = play(headless_options(), read_file(kScenario), kScenario, out);
    if (simulated < 0) {
        state.SkipWithError(out.c_str());
        return;
    }
    run_each_iteration(state, kScenario, fs::temp_directory_path() / "busgame-bench", "busgame failed the level 1 scenario");
    state.counters["simulated_s"] = simulated;
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProcessLevel1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::main(argc, argv,
                       {{"headless start-up to the first frame", "BM_ProcessStartup/real_time", "", "", "", 0.020},
                        {"  its CPU time", "BM_ProcessStartup/real_time", "", "cpu_s", "s"},
                        {"  its page faults", "BM_ProcessStartup/real_time", "", "page_faults", ""},
                        {"  of which the game's own, in the process", "BM_GameStartup", "", "", ""},
                        {"level 1 by its scenario, start-up included", "BM_ProcessLevel1/real_time", "",
                         "sim_s_per_wall_s", "x real time", 500, true},
                        {"  its CPU time", "BM_ProcessLevel1/real_time", "", "cpu_s", "s"},
                        {"  its page faults", "BM_ProcessLevel1/real_time", "", "page_faults", ""},
                        {"level 1 by its scenario, in one process", "BM_Level1Playthrough/real_time", "",
                         "sim_s_per_wall_s", "x real time", 0, true}});
}
