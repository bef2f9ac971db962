// Per-frame dispatch cost of the engine: one frame over N live components with an empty update.

#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK_MAIN();
