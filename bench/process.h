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

}  // namespace bench
