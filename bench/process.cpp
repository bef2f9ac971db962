/*
 * Spawns a child with its output silenced, then reaps it by pid and turns the kernel's resource
 * accounting into a pass flag, CPU seconds and a fault count.
 */
#include "process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace bench {

pid_t spawn_quiet(const std::string& program, std::vector<std::string> args, std::vector<std::string> extra_env) {
    // These arrays only borrow the strings' storage, so the strings must stay unchanged until
    // posix_spawn returns.
    std::vector<char*> argv, envp;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    for (auto& e : extra_env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn returns an error number, not -1; any nonzero one becomes pid 0.
    const int rc = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    return rc == 0 ? pid : 0;
}

Ended wait_for(pid_t pid) {
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return {};
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    // A child killed by a signal fails WIFEXITED, so it counts as not passed, yet its costs are
    // still reported.
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, seconds(usage.ru_utime) + seconds(usage.ru_stime),
            usage.ru_minflt + usage.ru_majflt};
}

}  // namespace bench
