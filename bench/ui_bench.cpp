// The UI's per-frame costs: the front-end builds the draw list once a frame, and the event system
// hit-tests (building the same list) on every pointer event, mouse moves included. The canvas is
// menu-sized: panels of buttons with an image and a label each, half of the panels hidden, every panel
// animated. In a level the same UI sits beside a city of thousands of objects; its floor is the same
// UI alone, since the walks visit the UI's objects only.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "figures.h"
#include "platform/core/engine.h"
#include "platform/core/render_components.h"
#include "platform/ui/ui_types.h"

namespace {

struct Menu {
    services::Log log;
    core::Engine engine{log};
    ui::EventSystem& events = engine.add_module<ui::EventSystem>(engine);

    Menu(int panels, int buttons_per_panel, int city_objects = 0) {
        ui::register_ui_types(engine.registry());
        events.set_screen_size({1920, 1080});
        core::GameObject& canvas = engine.create_object("Canvas");
        canvas.add_component<ui::Canvas>();
        for (int p = 0; p < panels; ++p) {
            core::GameObject& panel = canvas.create_child("Panel" + std::to_string(p));
            panel.add_component<ui::RectTransform>().set_stretch(20);
            panel.add_component<ui::Image>();
            auto& anim = panel.add_component<ui::Animator>();
            anim.add_state("open", 0.5f).alpha = {{0, 0}, {1, 1}};
            for (int b = 0; b < buttons_per_panel; ++b) {
                core::GameObject& button = panel.create_child("Button" + std::to_string(b));
                button.add_component<ui::RectTransform>().set_fixed(
                    {0, 0}, {40.0f + float(b % 8) * 150, 40.0f + float(b / 8) * 120}, {140, 100});
                button.add_component<ui::Image>().sprite = "button";
                button.add_component<ui::Button>();
                button.create_child("Label").add_component<ui::Text>().text = "Level " + std::to_string(b);
            }
            if (p % 2) panel.set_active(false);
        }
        // Blocks of a street: a parent with houses, lamps and cars below it.
        for (int i = 0; i < city_objects / 10; ++i) {
            core::GameObject& block = engine.create_object("Block");
            for (int k = 0; k < 9; ++k) block.create_child("Thing").add_component<core::MeshRenderer>();
        }
    }
};

void BM_DrawList(benchmark::State& state) {
    Menu menu(int(state.range(0)), 30);
    std::size_t items = 0;
    for (auto _ : state) {
        auto list = ui::build_draw_list(menu.engine, {1920, 1080});
        items = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["items"] = double(items);
}
BENCHMARK(BM_DrawList)->Arg(2)->Arg(10)->Unit(benchmark::kMicrosecond);

// Two panels in front of a city of 20,000 objects.
void BM_DrawListInACity(benchmark::State& state) {
    Menu menu(2, 30, 20000);
    for (auto _ : state) benchmark::DoNotOptimize(ui::build_draw_list(menu.engine, {1920, 1080}).data());
}
BENCHMARK(BM_DrawListInACity)->Unit(benchmark::kMicrosecond);

void BM_PointerMove(benchmark::State& state) {
    Menu menu(int(state.range(0)), 30);
    float x = 0;
    for (auto _ : state) {
        x = x > 1900 ? 0 : x + 7;
        benchmark::DoNotOptimize(menu.events.pointer_move(-1, {x, 300}));
    }
}
BENCHMARK(BM_PointerMove)->Arg(2)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_PointerMoveInACity(benchmark::State& state) {
    Menu menu(2, 30, 20000);
    float x = 0;
    for (auto _ : state) {
        x = x > 1900 ? 0 : x + 7;
        benchmark::DoNotOptimize(menu.events.pointer_move(-1, {x, 300}));
    }
}
BENCHMARK(BM_PointerMoveInACity)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::main(argc, argv,
                       {{"UI draw list beside a 20k-object city", "BM_DrawListInACity", "BM_DrawList/2", "", ""},
                        {"pointer hit test beside a 20k-object city", "BM_PointerMoveInACity", "BM_PointerMove/2", "", ""}});
}
