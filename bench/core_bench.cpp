// Per-frame dispatch cost of the engine: one frame over N live components with an empty update (and
// no late update, which the engine learns to leave out), beside the floor, a plain vector of N objects
// making the same virtual call.
// And the world matrices a renderer reads every frame, of a city where few things move.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "figures.h"
#include "platform/core/engine.h"

namespace {

struct Idle : core::Component {
    void update() override {}
};

void BM_FrameDispatchPerComponent(benchmark::State& state) {
    services::Log log;
    core::Engine engine(log);
    engine.registry().add<Idle>("Idle");
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine.create_object("o").add_component<Idle>();
    engine.frame(1.0f / 60.0f);  // runs the starts
    engine.time().set_time_scale(0);  // no physics steps: the frame is the dispatch passes alone
    for (auto _ : state) engine.frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_component"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatchPerComponent)->Arg(1000)->Arg(10000)->Arg(100000);

// The floor: what a frame's pass costs with nothing around it.
struct Plain {
    virtual ~Plain() = default;
    virtual void update() {}
};
struct PlainIdle : Plain {
    void update() override {}
};
// A second kind, so that the compiler cannot guess the one target of the calls and inline it.
struct PlainBusy : Plain {
    int calls = 0;
    void update() override { ++calls; }
};

[[gnu::noinline]] void plain_frame(const std::vector<std::unique_ptr<Plain>>& objects) {
    for (const auto& o : objects) o->update();
}

void BM_PlainVirtualCallsPerObject(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < n; ++i) objects.push_back(std::make_unique<PlainIdle>());
    PlainBusy busy;
    plain_frame({});
    benchmark::DoNotOptimize(&busy);
    for (auto _ : state) {
        plain_frame(objects);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_component"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainVirtualCallsPerObject)->Arg(1000)->Arg(10000)->Arg(100000);

// 1,000 blocks of ten objects (a parent and nine below it); ten blocks move each frame, then every
// object's world matrix is read.
void BM_WorldMatricesFewMoving(benchmark::State& state) {
    services::Log log;
    core::Engine engine(log);
    std::vector<core::GameObject*> blocks, all;
    for (int i = 0; i < 1000; ++i) {
        core::GameObject& block = engine.create_object("Block");
        block.transform().set_position({float(i % 40) * 10, 0, float(i / 40) * 10});
        blocks.push_back(&block);
        all.push_back(&block);
        for (int k = 0; k < 9; ++k) {
            core::GameObject& thing = block.create_child("Thing");
            thing.transform().set_local_position({float(k), 1, 0});
            thing.transform().set_local_euler_angles({0, float(k) * 40, 0});
            all.push_back(&thing);
        }
    }
    std::size_t next = 0;
    float sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) blocks[next++ % blocks.size()]->transform().translate({0, 0, 0.1f});
        for (const core::GameObject* o : all) sum += o->transform().local_to_world()[3][0];
        benchmark::DoNotOptimize(sum);
    }
    state.counters["objects"] = double(all.size());
}
BENCHMARK(BM_WorldMatricesFewMoving)->Unit(benchmark::kMicrosecond);

// For comparison: every matrix made again every frame, parent times local, down the tree.
void BM_WorldMatricesAllRecomputed(benchmark::State& state) {
    services::Log log;
    core::Engine engine(log);
    for (int i = 0; i < 1000; ++i) {
        core::GameObject& block = engine.create_object("Block");
        block.transform().set_position({float(i % 40) * 10, 0, float(i / 40) * 10});
        for (int k = 0; k < 9; ++k) {
            core::GameObject& thing = block.create_child("Thing");
            thing.transform().set_local_position({float(k), 1, 0});
            thing.transform().set_local_euler_angles({0, float(k) * 40, 0});
        }
    }
    float sum = 0;
    for (auto _ : state) {
        for (const auto& root : engine.active_scene()->roots()) {
            const glm::mat4 m = root->transform().local_matrix();
            for (const auto& child : root->children()) sum += (m * child->transform().local_matrix())[3][0];
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WorldMatricesAllRecomputed)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::main(argc, argv,
                       {{"dispatch per component, 1k", "BM_FrameDispatchPerComponent/1000",
                         "BM_PlainVirtualCallsPerObject/1000", "ns_per_component", "s"},
                        {"dispatch per component, 100k", "BM_FrameDispatchPerComponent/100000",
                         "BM_PlainVirtualCallsPerObject/100000", "ns_per_component", "s", 1.5},
                        {"world matrices of 10k objects, 1% moving", "BM_WorldMatricesFewMoving", "", "", ""}});
}
