// Frame time of a city-like scene in a 1280 x 720 window: every frame stepped through the desktop
// front-end (engine frame, 3D scene with shadows, UI pass, swap). Needs a display; under Xvfb it
// measures Mesa's llvmpipe:  xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/frame_bench
// Reports the median and the worst of 600 frames after 60 frames of warm-up.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <sys/resource.h>

#include "frontend/desktop/desktop.h"
#include "platform/core/camera.h"
#include "platform/core/core_types.h"
#include "platform/core/render_components.h"
#include "scenes/props.h"

namespace {

namespace props = scenes::props;

// Drives its object along +Z at a steady speed and keeps the camera behind it.
struct Cruise : core::Component {
    core::Ref<core::GameObject> camera;
    float speed = 8;
    void update() override {
        transform().translate({0, 0, speed * engine().time().delta_time()}, core::Space::World);
        if (transform().position().z > 140) transform().set_position({transform().position().x, 0, -140});
        if (camera) {
            const core::Vector3 p = transform().position();
            camera->transform().set_position(p + core::Vector3{0, 6, -15});
            camera->transform().look_at(p + core::Vector3{0, 1.5f, 6});
        }
    }
};

// Eight by eight blocks of 40 m: roads in both directions, a building of random size on each block,
// traffic lights on the corners, cars and people in the streets, a parking bay or two.
void build_city(core::Scene& s) {
    const core::Color walls[] = {core::Color::rgb(190, 170, 150), core::Color::rgb(160, 170, 185),
                                 core::Color::rgb(200, 190, 160), core::Color::rgb(175, 120, 100)};
    const core::Color cars[] = {core::Color::rgb(200, 40, 40), core::Color::rgb(40, 90, 200),
                                core::Color::rgb(230, 230, 230), core::Color::rgb(40, 40, 45)};
    auto& sun = s.create("Sun");
    sun.transform().set_euler_angles({50, 30, 0});
    sun.add_component<core::DirectionalLight>();
    s.create("Environment").add_component<core::Environment>();
    auto& ground = s.create("Ground");
    ground.transform().set_local_scale({40, 1, 40});
    auto& grass = ground.add_component<core::MeshRenderer>();
    grass.mesh = core::Mesh::Plane;
    grass.color = core::Color::rgb(90, 140, 70);
    grass.pattern = core::Pattern::Grass;
    grass.cast_shadows = false;

    constexpr int kBlocks = 8;
    constexpr float kBlock = 40;
    const float span = kBlock * kBlocks;
    unsigned seed = 7;
    auto rnd = [&seed](int n) { return int((seed = seed * 1103515245u + 12345u) >> 16) % n; };
    for (int i = 0; i <= kBlocks; ++i) {
        const float at = -span / 2 + kBlock * float(i);
        auto& ns = s.create("Road NS");
        ns.transform().set_position({at, 0, 0});
        props::road(ns, span, 8);
        auto& ew = s.create("Road EW");
        ew.transform().set_position({0, 0.01f, at});
        ew.transform().set_euler_angles({0, 90, 0});
        props::road(ew, span, 8);
    }
    for (int bx = 0; bx < kBlocks; ++bx)
        for (int bz = 0; bz < kBlocks; ++bz) {
            const float cx = -span / 2 + kBlock * (float(bx) + 0.5f), cz = -span / 2 + kBlock * (float(bz) + 0.5f);
            auto& b = s.create("Block");
            b.transform().set_position({cx, 0, cz});
            props::building(b, 18 + float(rnd(8)), 18 + float(rnd(8)), 9 + 3 * float(rnd(8)), walls[rnd(4)]);
            auto& light = s.create("Traffic Light");
            light.transform().set_position({cx - kBlock / 2 + 6, 0, cz - kBlock / 2 + 6});
            props::traffic_light(light);
            for (int k = 0; k < 2; ++k) {
                auto& car = s.create("Car");
                car.transform().set_position({cx - kBlock / 2 + (k ? 2.0f : -2.0f), 0, cz + float(rnd(30)) - 15});
                car.transform().set_euler_angles({0, k ? 0.0f : 180.0f, 0});
                props::car(car, cars[rnd(4)]);
                auto& person = s.create("Pedestrian");
                person.transform().set_position({cx + float(rnd(20)) - 10, 0.16f, cz - kBlock / 2 + 5.5f});
                props::passenger(person, cars[rnd(4)]);
            }
            if (rnd(5) == 0) {
                auto& bay = s.create("Parking Bay");
                bay.transform().set_position({cx + 9, 0.02f, cz + 14});
                props::parking_bay(bay);
            }
        }

    auto& camera = s.create("Main Camera");
    camera.set_tag("MainCamera");
    camera.add_component<core::Camera>();
    auto& bus = s.create("Bus");
    bus.transform().set_position({2, 0, -100});
    props::bus(bus);
    bus.add_component<Cruise>().camera = &camera;
}

double process_cpu_seconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

void BM_CityFrame(benchmark::State& state) {
    const std::string no_display = frontend::find_no_display_reason();
    if (!no_display.empty()) {
        state.SkipWithError(("no display (" + no_display + "); run under xvfb-run").c_str());
        return;
    }
    services::Log log;
    log.add_sink(std::make_shared<services::StderrSink>(false));
    core::Engine engine(log);
    core::register_core_types(engine.registry());
    engine.set_build_list({{"City", build_city}});
    engine.load_scene(0);
    frontend::DesktopOptions options;
    options.window.vsync = false;  // measure the work, not the display's pace
    auto desktop = frontend::Desktop::open(engine, log, options);
    if (!desktop) {
        state.SkipWithError("no window");
        return;
    }
    std::size_t meshes = 0;
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) desktop->step(1.0f / 60.0f);  // load and warm-up
        desktop->clear_frame_times();
        const double cpu_before = process_cpu_seconds();
        for (int i = 0; i < 600; ++i) desktop->step(1.0f / 60.0f);
        // All threads of the process (llvmpipe rasterises on its own): the work, whatever the load.
        state.counters["cpu_ms_per_frame"] = (process_cpu_seconds() - cpu_before) * 1000.0 / 600.0;
        std::vector<float> t = desktop->frame_times();
        std::sort(t.begin(), t.end());
        state.SetIterationTime(double(t[t.size() / 2]));
        state.counters["median_ms"] = double(t[t.size() / 2]) * 1000.0;
        state.counters["p99_ms"] = double(t[t.size() * 99 / 100]) * 1000.0;
        state.counters["worst_ms"] = double(t.back()) * 1000.0;
        state.counters["fps_median"] = 1.0 / double(t[t.size() / 2]);
        meshes = desktop->painter().view().items.size();
    }
    const auto& stats = desktop->painter().renderer().stats();
    state.counters["meshes"] = double(meshes);
    state.counters["drawn"] = stats.meshes;
    state.counters["triangles"] = stats.triangles;
    state.counters["shadow_triangles"] = stats.shadow_triangles;
}
BENCHMARK(BM_CityFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
