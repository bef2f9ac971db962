// The city's street life at full size, headless: what a frame costs in logic and physics (every
// component's calls, the physics steps and their contacts; nothing drawn) while the autopilot drives the
// longest city level. Every car and walker that the level sends away from its stops is brought back, so
// the whole traffic runs: 32 cars with the police car, 40 pedestrians, 12 lights. The floor is the same
// level with the traffic switched off. Reports the mean and the worst of 1800 frames (30 s) after the
// load, the intro and 120 frames of warm-up.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/game_app.h"
#include "autopilot/autopilot.h"
#include "figures.h"
#include "longest_levels.h"
#include "world/moving_car.h"
#include "world/trafic_light.h"
#include "world/walkingDie.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

void BM_CityFrame(benchmark::State& state) {
    const bool traffic = state.range(0) != 0;
    app::Options o;
    o.headless = true;
    o.memory_store = true;
    o.data_dir = fs::temp_directory_path() / "busgame-bench";
    o.resources = fs::path(BUS_SOURCE_DIR) / "data";
    app::GameApp game(o);
    core::Engine& engine = game.engine();
    game.store().set_int("mode", 1);
    game.store().set_int("level_no", bench::longest_level(1));
    engine.load_scene(2);
    autopilot::autopilot_of(engine).engage();
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);  // the load and the starts: the stops are cleared

    core::GameObject* root = engine.find_path("/Traffic");
    if (!root) {
        state.SkipWithError("the city has no /Traffic");
        return;
    }
    const auto cars = root->get_components_in_children<moving_car>(true);
    const auto walkers = root->get_components_in_children<walkingDie>(true);
    const auto lights = root->get_components_in_children<trafic_light>(true);
    for (moving_car* car : cars) car->game_object().set_active(true);
    for (walkingDie* walker : walkers) walker->game_object().set_active(true);
    root->set_active(traffic);
    for (int i = 0; i < 120; ++i) engine.frame(kFrame);  // the intro, the first metres

    double worst = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        engine.frame(kFrame);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(took);
        worst = std::max(worst, took);
    }
    if (engine.time().time_scale() == 0) state.SkipWithError("the level stopped (paused or over) while measured");
    state.counters["worst_s"] = worst;
    state.counters["cars"] = traffic ? double(cars.size()) : 0;
    state.counters["walkers"] = traffic ? double(walkers.size()) : 0;
    state.counters["lights"] = traffic ? double(lights.size()) : 0;
}
BENCHMARK(BM_CityFrame)->ArgName("traffic")->Arg(1)->Arg(0)->Iterations(1800)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const char* with = "BM_CityFrame/traffic:1/iterations:1800/manual_time";
    const char* without = "BM_CityFrame/traffic:0/iterations:1800/manual_time";
    return bench::main(argc, argv,
                       {{"city frame, traffic at full size: logic+physics", with, "", "", "", 0.0005, false},
                        {"city frame, traffic at full size vs none", with, without, "", "", 0, false},
                        {"city frame, traffic at full size: worst", with, "", "worst_s", "s", 0, false}});
}
