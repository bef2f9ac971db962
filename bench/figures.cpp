/*
 * Runs the registered benchmarks with a console reporter that also keeps each successful run by
 * name, then turns those runs into a table of figures. Each figure looks up its own run and, where
 * one is named, its floor's, reads a time or a counter from each, and prints both with their ratio
 * and goal. The lookups work only after the benchmarks have run, since the recorder is filled as
 * they report. A figure whose run is absent gets no row.
 */
#include "figures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>

namespace bench {

namespace {

struct Value {
    double amount = 0;  // seconds for times
    bool is_time = true;
};

// The console's output as usual, and every run's time and counters kept by name.
class Recorder : public benchmark::ConsoleReporter {
public:
    std::map<std::string, benchmark::BenchmarkReporter::Run> runs;

    // Runs that failed are not kept, so the lookup finds nothing for them. A later run of the same
    // name replaces the earlier one.
    void ReportRuns(const std::vector<Run>& report) override {
        for (const Run& run : report)
            if (!run.error_occurred) runs[run.benchmark_name()] = run;
        ConsoleReporter::ReportRuns(report);
    }
};

std::optional<Value> value_of(const Recorder& recorder, const std::string& name, const std::string& counter,
                              const std::string& unit) {
    // With --benchmark_repetitions the median stands for the run.
    auto it = recorder.runs.find(name + "_median");
    if (it == recorder.runs.end()) it = recorder.runs.find(name);
    if (it == recorder.runs.end()) return std::nullopt;
    const auto& run = it->second;
    // The time of the work: CPU time, which the other programs of a busy machine leave alone, unless the
    // benchmark measures wall time on purpose (a whole process, waits, frames on the screen).
    if (counter.empty()) {
        const bool wall = !run.run_name.time_type.empty();
        const double t = wall ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
        // The adjusted time is in the run's own unit, so 2.5 from a run in milliseconds is divided
        // by 1000 to give 0.0025 s.
        return Value{t / benchmark::GetTimeUnitMultiplier(run.time_unit), true};
    }
    auto c = run.counters.find(counter);
    if (c == run.counters.end()) return std::nullopt;
    return Value{c->second.value, unit == "s"};
}

std::string show(const Value& v, const std::string& unit) {
    char text[64];
    if (!v.is_time) {
        std::snprintf(text, sizeof text, "%.4g %s", v.amount, unit.c_str());
    } else {
        const double s = v.amount;
        if (s >= 1) std::snprintf(text, sizeof text, "%.3g s", s);
        else if (s >= 1e-3) std::snprintf(text, sizeof text, "%.3g ms", s * 1e3);
        else if (s >= 1e-6) std::snprintf(text, sizeof text, "%.3g us", s * 1e6);
        else std::snprintf(text, sizeof text, "%.3g ns", s * 1e9);
    }
    return text;
}

}  // namespace

int main(int argc, char** argv, const std::vector<Figure>& figures) {
    // Takes the library's own flags out of argv, so whatever is left for the next check is unknown
    // and ends the program before anything runs.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();

    std::ofstream table;
    if (const char* path = std::getenv("BUS_BENCH_TABLE"); path && *path) table.open(path, std::ios::app);
    bool header = false;
    for (const Figure& f : figures) {
        const auto ours = value_of(recorder, f.ours, f.counter, f.unit);
        if (!ours) continue;  // filtered out, or it failed (said above)
        // Both names may point to the same run, with the floor read from a second counter of it.
        const auto floor = f.floor.empty() ? std::nullopt : value_of(recorder, f.floor, f.floor_counter.empty() ? f.counter : f.floor_counter, f.unit);
        std::string floor_text = "-", ratio_text = "-", goal_text = "-";
        // A floor that is missing or zero leaves "-" in both columns, which also avoids dividing
        // by zero.
        if (floor && floor->amount > 0) {
            floor_text = show(*floor, f.unit);
            char r[32];
            std::snprintf(r, sizeof r, "%.2fx", ours->amount / floor->amount);
            ratio_text = r;
        }
        if (f.goal > 0) {
            char g[64];
            const char* bound = f.higher_is_better ? ">=" : "<=";
            // A named floor makes the goal a ratio, 1.5 giving "<= 1.50x"; without one, a time
            // goal of 1/60 gives "<= 16.7 ms".
            if (!f.floor.empty()) std::snprintf(g, sizeof g, "%s %.2fx", bound, f.goal);
            else if (f.counter.empty() || f.unit == "s") std::snprintf(g, sizeof g, "%s %s", bound, show({f.goal, true}, "").c_str());
            else std::snprintf(g, sizeof g, "%s %.4g %s", bound, f.goal, f.unit.c_str());
            goal_text = g;
        }
        if (!header) {
            std::printf("\n%-44s %14s %14s %8s %10s\n", "figure", "ours", "floor", "ratio", "goal");
            header = true;
        }
        const std::string ours_text = show(*ours, f.unit);
        std::printf("%-44s %14s %14s %8s %10s\n", f.name.c_str(), ours_text.c_str(), floor_text.c_str(),
                    ratio_text.c_str(), goal_text.c_str());
        if (table) table << f.name << '\t' << ours_text << '\t' << floor_text << '\t' << ratio_text << '\t' << goal_text << '\n';
    }
    // Goals are only shown: a missed one does not change the exit code.
    return 0;
}

}  // namespace bench
