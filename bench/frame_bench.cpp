// Frames in a 1280 x 720 window, each stepped through the desktop front-end (engine frame, 3D scene with
// shadows, UI pass, swap), beside the floor of that window's GL context: one full-screen textured quad
// and the swap, measured right after the frames on the same context. Needs a display; under Xvfb it
// measures Mesa's llvmpipe (LP_NUM_THREADS=2 for a two-core machine; -noreset, or the server resets as
// the last window closes and the next finds no display):
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24 -noreset" build/release/bench/frame_bench
//
// - the game's own scenes played by the autopilot, each its longest level (longest_levels.h): the city
//   with its street life, the snow city with its fog and the snow falling round the camera, the academy's
//   parking yard; and the menu: median, 99th percentile and worst of 600 frames after 120 of load and
//   warm-up;
// - a city-like test scene of 64 blocks driven through;
// - still screens (the consent screen, the menu) in the window's own paced loop: cores kept busy;
// - the window's peak resident memory in a city level (at the scale "auto" picks, at full scale drawn
//   onto the window as quality high does, and at full scale in the 3D view's own target, where "auto"
//   goes with time to spare), a snow level and the menu, from the game's own process, beside a process
//   that shows one textured quad in the same window and GL context.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game_app.h"
#include "autopilot/autopilot.h"
#include "autopilot/playtest.h"
#include "figures.h"
#include "frontend/desktop/desktop.h"
#include "frontend/desktop/gl.h"
#include "longest_levels.h"
#include "platform/core/camera.h"
#include "platform/core/core_types.h"
#include "platform/core/render_components.h"
#include "platform/store/sqlite_store.h"
#include "process.h"
#include "scenes/props.h"

namespace {

namespace fs = std::filesystem;
namespace props = scenes::props;
using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 120;
constexpr int kTimedFrames = 600;
constexpr int kFloorFrames = 300;

// The least a shown frame costs on a context: one full-screen quad sampling a texture, then the swap.
class QuadFloor {
public:
    QuadFloor() {
        const char* vs = "#version 330 core\nout vec2 v_uv;\nvoid main() {\n"
                         "  vec2 p = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));\n"
                         "  v_uv = p * 4.0;\n  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);\n}\n";
        const char* fs = "#version 330 core\nin vec2 v_uv;\nuniform sampler2D u_texture;\nout vec4 out_color;\n"
                         "void main() { out_color = texture(u_texture, v_uv); }\n";
        program_ = glCreateProgram();
        for (auto [kind, body] : {std::pair{GLenum(GL_VERTEX_SHADER), vs}, std::pair{GLenum(GL_FRAGMENT_SHADER), fs}}) {
            const GLuint s = glCreateShader(kind);
            glShaderSource(s, 1, &body, nullptr);
            glCompileShader(s);
            glAttachShader(program_, s);
            glDeleteShader(s);
        }
        glLinkProgram(program_);
        std::vector<std::uint32_t> checker(256 * 256);
        for (int i = 0; i < 256 * 256; ++i) checker[std::size_t(i)] = ((i / 256 / 32 + i % 256 / 32) % 2) ? 0xff3070c0u : 0xffe0e0e0u;
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, checker.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenVertexArrays(1, &vao_);
    }
    ~QuadFloor() {
        glDeleteVertexArrays(1, &vao_);
        glDeleteTextures(1, &texture_);
        glDeleteProgram(program_);
    }
    QuadFloor(const QuadFloor&) = delete;
    QuadFloor& operator=(const QuadFloor&) = delete;

    void frame(frontend::Window& window) {
        const frontend::Size size = window.drawable_size();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.width, size.height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_CULL_FACE);
        glUseProgram(program_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
        glBindVertexArray(vao_);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindVertexArray(0);
        glUseProgram(0);
        window.swap();
    }

private:
    GLuint program_ = 0, texture_ = 0, vao_ = 0;
};

template <class Step>
std::vector<double> timed(int frames, Step&& step) {
    std::vector<double> t;
    t.reserve(std::size_t(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        step();
        t.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(t.begin(), t.end());
    return t;
}

double process_cpu_seconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// The frames of a desktop after warm-up, then the floor on its context; the counters the table reads.
void measure_frames(benchmark::State& state, frontend::Desktop& desktop, const std::string& name,
                    int warm_up = kWarmUpFrames) {
    for (int i = 0; i < warm_up; ++i) desktop.step(1.0f / 60.0f);
    const double cpu_before = process_cpu_seconds();
    const auto t = timed(kTimedFrames, [&] { desktop.step(1.0f / 60.0f); });
    // All threads of the process (llvmpipe rasterises on its own): the work, whatever the load.
    state.counters["cpu_ms_per_frame"] = (process_cpu_seconds() - cpu_before) * 1000.0 / kTimedFrames;
    QuadFloor quad;
    const auto floor = timed(kFloorFrames, [&] { quad.frame(desktop.window()); });
    state.SetIterationTime(t[t.size() / 2]);
    state.counters["median_s"] = t[t.size() / 2];
    state.counters["p99_s"] = t[t.size() * 99 / 100];
    state.counters["worst_s"] = t.back();
    state.counters["quad_median_s"] = floor[floor.size() / 2];
    state.counters["quad_worst_s"] = floor.back();
    // BUS_BENCH_SHOTS=DIR keeps the last frame of each figure there, to look at what was measured.
    if (const char* shots = std::getenv("BUS_BENCH_SHOTS"); shots && *shots)
        desktop.save_screenshot(fs::path(shots) / (name + ".png"));
    const auto& stats = desktop.painter().renderer().stats();
    state.counters["meshes"] = double(desktop.painter().view().items.size());
    state.counters["drawn"] = stats.meshes;
    state.counters["triangles"] = stats.triangles;
}

bool have_display(benchmark::State& state) {
    const std::string no_display = frontend::find_no_display_reason();
    if (no_display.empty()) return true;
    state.SkipWithError(("no display (" + no_display + "); run under xvfb-run").c_str());
    return false;
}

app::Options game_options() {
    app::Options o;
    o.memory_store = true;
    o.data_dir = fs::temp_directory_path() / "busgame-bench";
    o.resources = fs::path(BUS_SOURCE_DIR) / "data";
    return o;
}

// BUS_BENCH_QUALITY=low|medium|high measures at that quality; auto otherwise.
app::Quality bench_quality() {
    const char* q = std::getenv("BUS_BENCH_QUALITY");
    const std::string_view name = q ? q : "";
    if (name == "low") return app::Quality::Low;
    if (name == "medium") return app::Quality::Medium;
    if (name == "high") return app::Quality::High;
    return app::Quality::Auto;
}

std::unique_ptr<frontend::Desktop> open_desktop(app::GameApp& game) {
    frontend::DesktopOptions options;
    options.quality = bench_quality();
    options.window.vsync = false;  // the work, not the display's pace; the limiter paces when asked
    options.audio = false;
    options.data_dir = game.data_dir();
    return frontend::Desktop::open(game.engine(), game.log(), options);
}

// A mode's level in its scene, driven by the autopilot from one level to the next.
void BM_GameFrame(benchmark::State& state, int mode_number) {
    if (!have_display(state)) return;
    app::GameApp game(game_options());
    const autopilot::ModeEntry* mode = autopilot::find_mode(mode_number);
    const int level = bench::longest_level(mode_number);
    if (!mode || level == 0) {
        state.SkipWithError("the mode has no levels yet");
        return;
    }
    game.store().set_int("Privacy", 1);
    game.store().set_int("mode", mode->mode);
    game.store().set_int(std::string(mode->level_key), level);
    game.engine().load_scene(mode->scene);
    auto desktop = open_desktop(game);
    if (!desktop) {
        state.SkipWithError("no window");
        return;
    }
    autopilot::autopilot_of(game.engine()).engage();
    for (auto _ : state) measure_frames(state, *desktop, std::string(mode->name));
    state.counters["level"] = level;
    state.counters["scale"] = desktop->painter().renderer().settings().resolution_scale;
    if (game.engine().active_scene_index() != mode->scene) state.SkipWithError("the level's scene did not stay loaded");
}
BENCHMARK_CAPTURE(BM_GameFrame, city, 1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, snow, 3)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, academy, 4)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void returning_player(store::Store& s) {
    s.set_int("Privacy", 1);
    s.set_int("openusername_Panel", 1);
    s.set_string("username", "Ana");
}

void BM_MenuFrame(benchmark::State& state) {
    if (!have_display(state)) return;
    app::GameApp game(game_options());
    returning_player(game.store());
    game.engine().load_scene(1);
    auto desktop = open_desktop(game);
    if (!desktop) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state) measure_frames(state, *desktop, "menu");
}
BENCHMARK(BM_MenuFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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

void BM_TestCityFrame(benchmark::State& state) {
    if (!have_display(state)) return;
    services::Log log;
    log.add_sink(std::make_shared<services::StderrSink>(false));
    core::Engine engine(log);
    core::register_core_types(engine.registry());
    engine.set_build_list({{"City", build_city}});
    engine.load_scene(0);
    frontend::DesktopOptions options;
    options.window.vsync = false;
    options.quality = bench_quality();
    auto desktop = frontend::Desktop::open(engine, log, options);
    if (!desktop) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state) measure_frames(state, *desktop, "test_city", 60);
}
BENCHMARK(BM_TestCityFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A screen that does not change, in the window's own loop paced at 60 fps: the cores it keeps busy.
void BM_StillScreen(benchmark::State& state, int scene) {
    if (!have_display(state)) return;
    app::GameApp game(game_options());
    if (scene == 1) returning_player(game.store());
    game.engine().load_scene(scene);
    auto desktop = open_desktop(game);
    if (!desktop) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state) {
        const auto settle = Clock::now() + std::chrono::seconds(2);
        while (Clock::now() < settle) desktop->step();
        const double cpu_before = process_cpu_seconds();
        const auto start = Clock::now();
        while (Clock::now() - start < std::chrono::seconds(3)) desktop->step();
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(wall);
        state.counters["cores_busy"] = (process_cpu_seconds() - cpu_before) / wall;
    }
    if (game.engine().active_scene_index() != scene) state.SkipWithError("the screen did not stay");
}
BENCHMARK_CAPTURE(BM_StillScreen, consent, 0)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_StillScreen, menu, 1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

constexpr auto kMemorySeconds = std::chrono::seconds(15);
constexpr const char* kMemoryFloorFlag = "--window-memory-floor";

// The floor of the window's memory, run as a process of its own (this program with kMemoryFloorFlag):
// the same window and GL context showing one full-screen textured quad a frame, until it is stopped.
int run_window_memory_floor() {
    services::Log log;
    auto window = frontend::Window::open(log, {});
    if (!window) return 1;
    QuadFloor quad;
    frontend::release_shader_compiler();  // as the game's window does
    for (;;) {
        // SDL turns the SIGTERM that stops this process into a quit event.
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) return 0;
        quad.frame(*window);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
}

struct Resident {
    double peak_mb = 0;        // VmHWM
    double code_data_mb = 0;   // of the resident memory at the end: pages of files (libraries' code, mostly)
    double private_mb = 0;     // and the process's own (heap, stacks, shared images)
};

// Starts a program, lets it run kMemorySeconds and reads its resident memory before it is stopped;
// a peak of 0 when it could not be started or ended first.
Resident resident_memory_of(const std::string& program, std::vector<std::string> args) {
    // A sound device, as a player's window has (SDL's dummy driver takes the mix unless SDL_AUDIODRIVER
    // names another), so the sound clips are made and held as they are for a player.
    std::vector<std::string> env;
    if (!std::getenv("SDL_AUDIODRIVER")) env.emplace_back("SDL_AUDIODRIVER=dummy");
    Resident r;
    const pid_t pid = bench::spawn_quiet(program, std::move(args), std::move(env));
    if (!pid) return r;
    std::this_thread::sleep_for(kMemorySeconds);
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        auto mb = [&] { return std::stod(line.substr(line.find(':') + 1)) / 1024.0; };
        if (line.rfind("VmHWM:", 0) == 0) r.peak_mb = mb();
        if (line.rfind("RssFile:", 0) == 0) r.code_data_mb = mb();
        if (line.rfind("RssAnon:", 0) == 0 || line.rfind("RssShmem:", 0) == 0) r.private_mb += mb();
    }
    ::kill(pid, SIGTERM);
    int exit_status = 0;
    ::waitpid(pid, &exit_status, 0);
    return r;
}

void count_resident(benchmark::State& state, const Resident& r) {
    state.SetIterationTime(double(kMemorySeconds.count()));
    state.counters["peak_mb"] = r.peak_mb;
    state.counters["file_mb"] = r.code_data_mb;
    state.counters["private_mb"] = r.private_mb;
}

// The game's own process in a window: a city or snow level driven by the autopilot, or the menu; at
// the quality "auto" picks on this machine, or at a named one. The longest level, or the first, whose
// start looks down the old town's main street: the most the city's view draws (and a software
// rasteriser holds a frame's triangles until they are drawn). Quality "top" is auto at the top of its
// range (window_at_top_scale.cpp).
void BM_WindowPeakMemory(benchmark::State& state, int scene, std::string quality, bool first_level) {
    if (!have_display(state)) return;
    const fs::path dir = fs::temp_directory_path() / ("busgame-frame-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    const int mode = scene == 4 ? 3 : 1;
    const int level = first_level ? 1 : bench::longest_level(mode);
    {
        services::Log log;
        auto s = store::SqliteStore::open(dir / "progress.db", log);
        if (!s) {
            state.SkipWithError("no store");
            return;
        }
        returning_player(*s);
        s->set_int("mode", mode);
        s->set_int(mode == 3 ? "snow_level" : "level_no", std::max(level, 1));
    }
    for (auto _ : state) {
        // One seed for every run: a window picks its own otherwise, and the rows would drive other traffic.
        std::vector<std::string> args = {"--start-scene", std::to_string(scene), "--data-dir", (dir / "data").string(),
                                         "--store", (dir / "progress.db").string(), "--seed", "0"};
        if (scene != 1) args.emplace_back("--autopilot");
        if (!quality.empty() && quality != "top") args.insert(args.end(), {"--quality", quality});
        const Resident r = resident_memory_of(quality == "top" ? WINDOW_AT_TOP_SCALE_EXE : BUSGAME_WINDOW_EXE, args);
        if (r.peak_mb <= 0) {
            state.SkipWithError("busgame-window did not start, or ended before its memory was read");
            break;
        }
        count_resident(state, r);
        state.counters["level"] = scene == 1 ? 0 : level;
    }
    fs::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_WindowPeakMemory, city, 2, "", false)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
// Full scale, where "auto" goes on a machine with time to spare, in the fullest view: the most a
// player's window holds in a level.
BENCHMARK_CAPTURE(BM_WindowPeakMemory, city_high, 2, "high", true)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_WindowPeakMemory, city_auto_top, 2, "top", true)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_WindowPeakMemory, snow, 4, "", false)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_WindowPeakMemory, menu, 1, "", false)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_WindowMemoryFloor(benchmark::State& state) {
    if (!have_display(state)) return;
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    for (auto _ : state) {
        const Resident r = resident_memory_of(self, {kMemoryFloorFlag});
        if (r.peak_mb <= 0) {
            state.SkipWithError("the floor's window did not start, or ended before its memory was read");
            break;
        }
        count_resident(state, r);
    }
}
BENCHMARK(BM_WindowMemoryFloor)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

bench::Figure frame_row(std::string name, std::string run, std::string counter, double goal) {
    return {std::move(name), run, run, counter, "s", goal, false, "quad_median_s"};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == kMemoryFloorFlag) return run_window_memory_floor();
    const double budget = 1.0 / 60, worst = 0.033;
    return bench::main(
        argc, argv,
        {frame_row("city with traffic 1280x720, median frame vs quad", "BM_GameFrame/city/iterations:1/manual_time", "median_s", 0),
         {"city with traffic 1280x720, median frame", "BM_GameFrame/city/iterations:1/manual_time", "", "median_s", "s", budget},
         {"city with traffic 1280x720, worst frame", "BM_GameFrame/city/iterations:1/manual_time", "", "worst_s", "s", worst},
         frame_row("snow city 1280x720, median frame vs quad", "BM_GameFrame/snow/iterations:1/manual_time", "median_s", 0),
         {"snow city 1280x720, median frame", "BM_GameFrame/snow/iterations:1/manual_time", "", "median_s", "s", budget},
         {"snow city 1280x720, worst frame", "BM_GameFrame/snow/iterations:1/manual_time", "", "worst_s", "s", worst},
         frame_row("academy 1280x720, median frame vs quad", "BM_GameFrame/academy/iterations:1/manual_time", "median_s", 0),
         {"academy 1280x720, median frame", "BM_GameFrame/academy/iterations:1/manual_time", "", "median_s", "s", budget},
         {"academy 1280x720, worst frame", "BM_GameFrame/academy/iterations:1/manual_time", "", "worst_s", "s", worst},
         frame_row("menu 1280x720, median frame vs quad", "BM_MenuFrame/iterations:1/manual_time", "median_s", 0),
         {"menu 1280x720, worst frame", "BM_MenuFrame/iterations:1/manual_time", "", "worst_s", "s", worst},
         frame_row("test city 1280x720, median frame vs quad", "BM_TestCityFrame/iterations:1/manual_time", "median_s", 0),
         {"consent screen at 60 fps, cores busy", "BM_StillScreen/consent/iterations:1/manual_time", "", "cores_busy", "cores", 0.1},
         {"menu at 60 fps, cores busy", "BM_StillScreen/menu/iterations:1/manual_time", "", "cores_busy", "cores", 0},
         {"window in a city level, peak memory vs one quad", "BM_WindowPeakMemory/city/iterations:1/manual_time",
          "BM_WindowMemoryFloor/iterations:1/manual_time", "peak_mb", "MB", 0},
         {"window in a city level, peak memory", "BM_WindowPeakMemory/city/iterations:1/manual_time", "", "peak_mb", "MB", 120},
         {"window in a city level at full scale, peak memory", "BM_WindowPeakMemory/city_high/iterations:1/manual_time", "",
          "peak_mb", "MB", 120},
         {"window in a city level, auto at its top scale, peak memory",
          "BM_WindowPeakMemory/city_auto_top/iterations:1/manual_time", "", "peak_mb", "MB", 120},
         {"window in a snow level, peak memory", "BM_WindowPeakMemory/snow/iterations:1/manual_time", "", "peak_mb", "MB", 120},
         {"window in the menu, peak memory", "BM_WindowPeakMemory/menu/iterations:1/manual_time", "", "peak_mb", "MB", 120}});
}
