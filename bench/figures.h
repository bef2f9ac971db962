#pragma once
// The benchmarks' shared main: runs the benchmarks as usual, then prints each figure of this program
// beside its floor (the same work done the plain way, measured in the same run) and the ratio.
// scripts/bench collects the figures of every program into one table (BUS_BENCH_TABLE names the file
// the rows are appended to, one tab-separated row per figure).

#include <string>
#include <vector>

namespace bench {

struct Figure {
    std::string name;     // the row's name in the table
    std::string ours;     // our benchmark's run name, e.g. "BM_Dispatch/100000"
    std::string floor;    // the floor's run name; empty when the figure has no natural floor
    // Empty: time per iteration (CPU time, or wall time for a benchmark that measures real or manual
    // time). Otherwise the user counter of that name (both runs use it).
    std::string counter;
    // The counter's unit for the table; "s" for a counter of seconds (inverted rates), shown as a time.
    std::string unit;
    // The ratio to stay within (or, without a floor, the value); 0 when there is none.
    double goal = 0;
    // For rates such as "simulated seconds per second": the goal is a lower bound.
    bool higher_is_better = false;
    // The floor's counter, when it is not `counter` (a floor measured inside our own run).
    std::string floor_counter = {};
};

int main(int argc, char** argv, const std::vector<Figure>& figures);

}  // namespace bench
