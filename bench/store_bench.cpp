// The settings store: a write is one committed transaction (WAL, synchronous=FULL) on a real file;
// a read is served from the in-memory cache. Each benchmark also reports the read(2)/write(2) calls
// per operation from /proc/self/io, so a read that reached the file would show up as syscalls.
// The floor of a write is plain SQLite on the same disk with the same journal: one prepared
// INSERT OR REPLACE in its own transaction.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <sqlite3.h>

#include "figures.h"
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

protected:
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

// The floor: what the same committed write costs in SQLite with nothing around it.
void BM_PlainSqliteInsertOrReplace(benchmark::State& state) {
    const fs::path folder = make_folder();
    sqlite3* db = nullptr;
    sqlite3_stmt* write = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    bool ok = sqlite3_open((folder / "plain.db").c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
                               "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value);",
                           nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1, &write,
                                 nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, "BEGIN", -1, &begin, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr) == SQLITE_OK;
    if (!ok) state.SkipWithError(db ? sqlite3_errmsg(db) : "cannot open SQLite in the temp folder");
    int coins = 0;
    const IoCalls before = io_calls();
    if (ok)
        for (auto _ : state) {
            sqlite3_step(begin);
            sqlite3_reset(begin);
            sqlite3_bind_text(write, 1, "coins", -1, SQLITE_STATIC);
            sqlite3_bind_int(write, 2, ++coins);
            sqlite3_step(write);
            sqlite3_reset(write);
            sqlite3_step(commit);
            sqlite3_reset(commit);
        }
    StoreFixture::report_io(state, before);
    sqlite3_finalize(write);
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    sqlite3_close(db);
    std::error_code ec;
    fs::remove_all(folder, ec);
}

BENCHMARK_REGISTER_F(StoreFixture, WriteInt)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainSqliteInsertOrReplace)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_REGISTER_F(StoreFixture, ReadInt)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_REGISTER_F(StoreFixture, ReadString)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::main(argc, argv,
                       {{"settings write vs plain SQLite", "StoreFixture/WriteInt/repeats:5/real_time",
                         "BM_PlainSqliteInsertOrReplace/repeats:5/real_time", "", ""}});
}
