// The settings store: a write is one committed transaction (WAL, synchronous=FULL) on a real file;
// a read is served from the in-memory cache. Each benchmark also reports the read(2)/write(2) calls
// per operation from /proc/self/io, so a read that reached the file would show up as syscalls.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/services/log.h"
#include "platform/store/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

// The folder the game would use lives on the same disk as the temp folder here; set
// BUS_BENCH_DIR to measure another one.
fs::path make_folder() {
    const char* dir = std::getenv("BUS_BENCH_DIR");
    std::string pattern = ((dir && *dir) ? fs::path(dir) : fs::temp_directory_path()) / "store-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

struct IoCalls {
    long long reads = 0, writes = 0;
};

IoCalls io_calls() {
    std::ifstream in("/proc/self/io");
    IoCalls io;
    for (std::string name; in >> name;) {
        long long value = 0;
        in >> value;
        if (name == "syscr:") io.reads = value;
        if (name == "syscw:") io.writes = value;
    }
    return io;
}

class StoreFixture : public benchmark::Fixture {
public:
    void SetUp(benchmark::State& state) override {
        folder_ = make_folder();
        store_ = store::SqliteStore::open(folder_ / "progress.db", log_);
        if (!store_) {
            state.SkipWithError("cannot open a settings store in the temp folder");
            return;
        }
        store_->set_int("coins", 100);
        store_->set_string("username", "Ana");
    }
    void TearDown(benchmark::State&) override {
        store_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

protected:
    // Per operation, less the calls that reading /proc/self/io itself makes.
    static void report_io(benchmark::State& state, const IoCalls& before) {
        const IoCalls after = io_calls();
        const IoCalls probe = io_calls();
        const auto per_op = benchmark::Counter::kAvgIterations;
        const auto reads = (after.reads - before.reads) - (probe.reads - after.reads);
        const auto writes = (after.writes - before.writes) - (probe.writes - after.writes);
        state.counters["read_syscalls"] = benchmark::Counter(static_cast<double>(reads), per_op);
        state.counters["write_syscalls"] = benchmark::Counter(static_cast<double>(writes), per_op);
    }

    services::Log log_;
    fs::path folder_;
    std::unique_ptr<store::SqliteStore> store_;
};

BENCHMARK_DEFINE_F(StoreFixture, WriteInt)(benchmark::State& state) {
    int coins = 0;
    const IoCalls before = io_calls();
    for (auto _ : state) store_->set_int("coins", ++coins);
    report_io(state, before);
}

BENCHMARK_DEFINE_F(StoreFixture, ReadInt)(benchmark::State& state) {
    const IoCalls before = io_calls();
    for (auto _ : state) benchmark::DoNotOptimize(store_->get_int("coins"));
    report_io(state, before);
}

BENCHMARK_DEFINE_F(StoreFixture, ReadString)(benchmark::State& state) {
    const IoCalls before = io_calls();
    for (auto _ : state) benchmark::DoNotOptimize(store_->get_string("username"));
    report_io(state, before);
}

BENCHMARK_REGISTER_F(StoreFixture, WriteInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_REGISTER_F(StoreFixture, ReadInt)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_REGISTER_F(StoreFixture, ReadString)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
