#pragma once
// Starting the desktop's handler for a link. App::open_url checks every link before an opener sees it.
// XdgOpenOpener runs `xdg-open LINK` directly, never through a shell; RecordingOpener keeps what would
// have been run, for headless runs and tests.

#include <sys/types.h>

#include <string>
#include <vector>

namespace services {

class Log;

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // Hands a checked link on. Returns what went wrong, or an empty string once it is on its way.
    virtual std::string open(const std::string& link) = 0;
};

// The command line for a link: the program and the link as its one argument, byte for byte.
std::vector<std::string> xdg_open_argv(const std::string& link);

// posix_spawnp of xdg_open_argv(link): stdin from /dev/null, stdout and stderr shared with the game,
// every other descriptor closed in the child, signal mask and dispositions reset. The game never waits
// for it: finished helpers are collected at the next open, by reap(), and at destruction, and a helper
// that failed is logged then.
class XdgOpenOpener final : public LinkOpener {
public:
    explicit XdgOpenOpener(Log& log) : log_(log) {}
    XdgOpenOpener(const XdgOpenOpener&) = delete;
    XdgOpenOpener& operator=(const XdgOpenOpener&) = delete;
    ~XdgOpenOpener() override;

    std::string open(const std::string& link) override;
    // Collects helpers that have finished, without waiting; returns how many still run.
    std::size_t reap();

private:
    struct Child {
        pid_t pid;
        std::string link;
    };
    Log& log_;
    std::vector<Child> children_;
};

class RecordingOpener final : public LinkOpener {
public:
    std::string open(const std::string& link) override {
        calls_.push_back(xdg_open_argv(link));
        return failure_;
    }
    // Each call's command line, as XdgOpenOpener would have run it.
    const std::vector<std::vector<std::string>>& calls() const { return calls_; }
    // From now on every open reports this error (empty: succeeds again).
    void fail_with(std::string error) { failure_ = std::move(error); }

private:
    std::vector<std::vector<std::string>> calls_;
    std::string failure_;
};

}  // namespace services
