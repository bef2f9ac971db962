// The ad kit's dispatcher: events per second from 8 threads to the main thread, and the latency from a
// worker's post to its handler on the main thread (median and p99); and the kit's cost per frame when
// nothing is happening (the controller's update and the networks' pump with nothing due).
//
//   build/release/bench/ads_bench

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "ads/core/Dispatcher.h"
#include "ads/core/KorrinAdsMediation.h"
#include "app/game_app.h"
#include "platform/sdk/ad_networks.h"
#include "platform/store/store.h"
#include "platform/services/analytics.h"
#include "platform/vehicle/controls.h"

namespace {

using Clock = std::chrono::steady_clock;

// 8 threads post as fast as they can; the main thread drains as a frame loop would. Items are events.
void BM_DispatcherEightThreads(benchmark::State& state) {
    constexpr int kThreads = 8;
    const int each = int(state.range(0));
    std::vector<double> latencies;
    latencies.reserve(std::size_t(kThreads * each));
    for (auto _ : state) {
        Korrin::Dispatcher dispatcher;
        std::atomic<bool> go = false;
        latencies.clear();
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&] {
                while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
                for (int i = 0; i < each; ++i) {
                    const auto posted = Clock::now();
                    dispatcher.post([&latencies, posted] {
                        latencies.push_back(std::chrono::duration<double, std::micro>(Clock::now() - posted).count());
                    });
                }
            });
        go = true;
        std::size_t ran = 0;
        while (ran < std::size_t(kThreads * each)) ran += dispatcher.drain(0);
        for (auto& th : threads) th.join();
    }
    state.SetItemsProcessed(state.iterations() * kThreads * each);
    std::sort(latencies.begin(), latencies.end());
    state.counters["latency_median_us"] = latencies[latencies.size() / 2];
    state.counters["latency_p99_us"] = latencies[latencies.size() * 99 / 100];
}
BENCHMARK(BM_DispatcherEightThreads)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One event at a time from a worker thread, each posted once the last has been handled, to a main thread
// that drains continuously: the latency a quiet network's event sees, with no queue in front of it.
void BM_DispatcherOneEventLatency(benchmark::State& state) {
    Korrin::Dispatcher dispatcher;
    std::vector<double> latencies;
    std::atomic<int> handled = 0;
    std::atomic<bool> stop = false;
    std::thread worker([&] {
        for (int sent = 0; !stop.load(std::memory_order_acquire); ++sent) {
            const auto posted = Clock::now();
            dispatcher.post([&, posted] {
                latencies.push_back(std::chrono::duration<double, std::micro>(Clock::now() - posted).count());
                handled.fetch_add(1, std::memory_order_release);
            });
            while (handled.load(std::memory_order_acquire) <= sent && !stop.load(std::memory_order_acquire))
                std::this_thread::yield();
        }
    });
    for (auto _ : state) {
        const int before = handled.load(std::memory_order_acquire);
        while (handled.load(std::memory_order_acquire) == before) dispatcher.drain(0);
    }
    stop = true;
    worker.join();
    dispatcher.drain(0);
    std::sort(latencies.begin(), latencies.end());
    state.counters["latency_median_us"] = latencies[latencies.size() / 2];
    state.counters["latency_p99_us"] = latencies[latencies.size() * 99 / 100];
}
BENCHMARK(BM_DispatcherOneEventLatency)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// The kit's own work in a frame where nothing happens: the controller drains an empty dispatcher and
// the networks pump with nothing due.
void BM_KitIdleFrame(benchmark::State& state) {
    services::Log log;
    core::Engine engine(log, core::EngineConfig{"data", 0});
    store::MemoryStore store;
    services::Analytics analytics(log);
    vehicle::ControlSettings controls;
    engine.provide<store::Store>(store);
    engine.provide<services::Analytics>(analytics);
    engine.provide<vehicle::ControlSettings>(controls);
    app::register_types(engine.registry());
    app::add_frame_modules(engine);
    engine.set_build_list({{"Ads", [](core::Scene& s) {
                              s.create("KorrinAdsMediation").add_component<Korrin::KorrinAdsMediation>();
                          }}});
    engine.load_scene(0);
    engine.frame(1.0f / 60);
    auto* kit = Korrin::KorrinAdsMediation::Instance.get();
    auto& networks = engine.service<sdk::AdNetworks>();
    kit->Initialize();
    for (int i = 0; i < 120; ++i) engine.frame(1.0f / 60);  // every answer in, nothing due
    for (auto _ : state) {
        kit->update();
        networks.end_frame();
    }
    engine.registry().reset_statics();
}
BENCHMARK(BM_KitIdleFrame)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
