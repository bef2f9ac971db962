// The menu: a cold start of the game to its interactive main menu (a fresh process each time, headless
// and in a window when there is a display), the menu scene's build, and the way menu -> city -> menu.
//
// A cold start is timed from spawning busgame until its log says the main panel is up (the menu's first
// frame, after its build, wakes and starts), with the progress store already there and the consent
// answered, starting on the menu scene: the loading screen's 3 s bar before it is the game's design, not
// its start-up.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/game_app.h"
#include "platform/store/sqlite_store.h"
#include "process.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kMenuUp = "menu: main panel shown";

fs::path scratch() {
    const fs::path dir = fs::temp_directory_path() / ("busgame-menu-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// A progress file as a returning player has it.
fs::path returning_player_store(const fs::path& dir) {
    const fs::path file = dir / "progress.db";
    services::Log log;
    if (auto s = store::SqliteStore::open(file, log)) {
        s->set_int("Privacy", 1);
        s->set_int("openusername_Panel", 1);
        s->set_string("username", "Ana");
    }
    return file;
}

bool logged(const fs::path& log, std::string_view line) {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str().find(line) != std::string::npos;
}

// Seconds from spawning busgame with `extra` options until its log shows the menu; negative on failure.
double cold_start(const std::vector<std::string>& extra, const fs::path& dir, std::string& error) {
    const fs::path data = dir / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    std::vector<std::string> args = {"--start-scene", "1", "--data-dir", data.string(),
                                     "--store", (dir / "progress.db").string(), "--verbose"};
    args.insert(args.end(), extra.begin(), extra.end());
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = bench::spawn_quiet(BUSGAME_EXE, std::move(args));
    if (!pid) {
        error = "cannot start " + std::string(BUSGAME_EXE);
        return -1;
    }
    double seconds = -1;
    const fs::path log = data / "busgame.log";
    while (std::chrono::steady_clock::now() - started < std::chrono::seconds(20)) {
        if (logged(log, kMenuUp)) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            break;
        }
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            pid = 0;
            if (logged(log, kMenuUp))
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (pid) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
    if (seconds < 0) error = "busgame did not show the menu within 20 s";
    return seconds;
}

void run_cold_start(benchmark::State& state, const std::vector<std::string>& extra) {
    const fs::path dir = scratch();
    returning_player_store(dir);
    for (auto _ : state) {
        std::string error;
        const double seconds = cold_start(extra, dir, error);
        if (seconds < 0) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(seconds);
    }
    fs::remove_all(dir);
}

void BM_ColdStartHeadless(benchmark::State& state) {
    const fs::path script = scratch() / "menu.busscript";
    std::ofstream(script) << "frames 1\n";
    run_cold_start(state, {"--headless", "--script", script.string()});
}
BENCHMARK(BM_ColdStartHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ColdStartWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run for the window's cold start");
        return;
    }
    run_cold_start(state, {});
}
BENCHMARK(BM_ColdStartWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);

app::Options headless_options() {
    app::Options o;
    o.headless = true;
    o.memory_store = true;
    o.data_dir = fs::temp_directory_path() / "busgame-bench";
    o.resources = fs::path(BUS_SOURCE_DIR) / "data";
    return o;
}

// The menu scene's change: the old scene goes, the menu is built, woken, activated and started.
void BM_MenuBuild(benchmark::State& state) {
    app::GameApp game(headless_options());
    core::Engine& engine = game.engine();
    game.store().set_int("openusername_Panel", 1);
    for (auto _ : state) {
        engine.load_scene(1);
        engine.frame(1.0f / 60);
        engine.frame(1.0f / 60);  // the starts of what the first frame showed
    }
}
BENCHMARK(BM_MenuBuild)->Unit(benchmark::kMillisecond);

// Play in the menu to the city's first frame and Home back to the menu's, without the loading bar.
void BM_MenuToCityAndBack(benchmark::State& state) {
    app::GameApp game(headless_options());
    core::Engine& engine = game.engine();
    game.store().set_int("openusername_Panel", 1);
    game.store().set_int("mode", 1);
    game.store().set_int("level_no", 1);
    engine.load_scene(1);
    engine.frame(1.0f / 60);
    for (auto _ : state) {
        engine.load_scene(2);
        engine.frame(1.0f / 60);
        engine.frame(1.0f / 60);
        engine.load_scene(1);
        engine.frame(1.0f / 60);
        engine.frame(1.0f / 60);
    }
}
BENCHMARK(BM_MenuToCityAndBack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
