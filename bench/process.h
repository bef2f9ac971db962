#pragma once
// Starting the game's programs from a benchmark, as from a shell, with their output discarded.

#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

// Starts `program` with `args` (after its own name) in this process's environment plus `extra_env`
// ("NAME=value" each), its standard output and error going to /dev/null. The child's pid, or 0 when
// it could not be started.
pid_t spawn_quiet(const std::string& program, std::vector<std::string> args,
                  std::vector<std::string> extra_env = {});

// How a child ended and what it cost the machine: its CPU time (user and system, all its threads) and
// its page faults, which other programs on a busy machine hardly move while its wall time swings.
struct Ended {
    bool passed = false;  // exited with status 0
    double cpu_seconds = 0;
    long page_faults = 0;
};

// Waits for the child `pid` to end.
Ended wait_for(pid_t pid);

}  // namespace bench
