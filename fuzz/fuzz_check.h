#pragma once
// What every harness checks beyond "no crash": a broken property aborts, so libFuzzer keeps the input
// and the corpus replay fails on it.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

inline void check(bool held, const char* what) {
    if (held) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// An error line is said at all, and short enough for one line of the log whatever the input held.
inline void check_line(std::string_view line) {
    check(!line.empty(), "an empty error line");
    if (line.size() > 1000) {
        std::fprintf(stderr, "%zu bytes: %.300s...\n", line.size(), line.data());
        check(false, "an error line longer than 1000 bytes");
    }
}

}  // namespace fuzz
