/*
 * Starts xdg-open for a link as a separate process and collects it later without blocking. Each
 * started helper is remembered with its link in children_, so that reap can name the link if the
 * helper failed. Since reap logs, and the destructor calls it, the Log must outlive the opener.
 */
#include "platform/services/app/link_opener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/services/app/app.h"
#include "platform/services/log.h"

namespace services {

std::vector<std::string> xdg_open_argv(const std::string& link) { return {"xdg-open", link}; }

namespace {

// Owns the spawn attribute objects for the length of one call.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    // The first failure is kept: each later step runs only while this is 0.
    int error = 0;

    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        // The game's descriptors (store, log, audio, sockets) are not the helper's business, whatever
        // flags they were opened with.
        if (!error) error = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // Descriptors 0 to 2 stay, everything from 3 up is closed.
        if (!error) error = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        if (!error) error = posix_spawnattr_setsigmask(&attributes, &none);
        if (!error) error = posix_spawnattr_setsigdefault(&attributes, &all);
        // Without these flags the mask and the default signals set above would be ignored.
        if (!error) error = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

XdgOpenOpener::~XdgOpenOpener() { reap(); }

std::string XdgOpenOpener::open(const std::string& link) {
    reap();
    std::vector<std::string> args = xdg_open_argv(link);
    std::vector<char*> argv;
    // argv points into the strings of `args`, which must stay alive and unchanged until the spawn
    // returns.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    SpawnSetup setup;
    if (setup.error) return cat("cannot prepare xdg-open: ", std::strerror(setup.error));
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so rc, not errno, goes to strerror.
    const int rc = posix_spawnp(&pid, argv[0], &setup.actions, &setup.attributes, argv.data(), environ);
    if (rc != 0) return cat("cannot start xdg-open: ", std::strerror(rc));
    children_.push_back({pid, link});
    return {};
}

std::size_t XdgOpenOpener::reap() {
    // Returning true drops the child from the list; its status has been collected by then and its
    // pid may be reused.
    std::erase_if(children_, [&](const Child& c) {
        int status = 0;
        const pid_t r = waitpid(c.pid, &status, WNOHANG);
        // With WNOHANG, 0 means the helper is still running, so it stays for a later call.
        if (r == 0) return false;
        if (r < 0) return true;  // not ours any more (someone else collected it)
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            log_.error(cat("app: xdg-open exited with status ", WEXITSTATUS(status), " for link \"", printable(c.link), "\""));
        else if (WIFSIGNALED(status))
            log_.error(cat("app: xdg-open was ended by signal ", WTERMSIG(status), " for link \"", printable(c.link), "\""));
        return true;
    });
    return children_.size();
}

}  // namespace services
