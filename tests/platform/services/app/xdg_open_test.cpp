// The real opener against a stand-in xdg-open placed first on PATH: it writes down how it was started.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "platform/services/app/link_opener.h"
#include "platform/services/log.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStrayFd = 57;  // a descriptor the game has open without close-on-exec

// Gives an empty string when the file is missing, so a helper that never ran shows up as a failed
// comparison in the test.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Puts a small shell script named xdg-open in a temporary folder at the head of PATH. The script
// writes its argument count, first argument, standard input and the state of the stray descriptor
// to out.* files, which the tests read once the helper has been collected.
class FakeXdgOpen : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so the pattern must be a writable string;
        // afterwards it holds the folder's real name.
        std::string pattern = (fs::temp_directory_path() / "xdg-open-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        const fs::path script = dir_ / "xdg-open";
        // The stream is a temporary and closes at the end of this statement. The script is
        // therefore complete, and no longer open for writing, before anything tries to run it.
        std::ofstream(script) << "#!/bin/sh\n"
                              << "out='" << dir_.string() << "/out'\n"
                              << "printf '%s' \"$#\" > \"$out.count\"\n"
                              << "printf '%s' \"$1\" > \"$out.arg\"\n"
                              << "readlink /proc/$$/fd/0 > \"$out.stdin\"\n"
                              << "if [ -e /proc/$$/fd/" << kStrayFd << " ]; then echo leaked; else echo closed; fi > \"$out.fd\"\n"
                              << "exit ${FAKE_XDG_STATUS:-0}\n";
        fs::permissions(script, fs::perms::owner_all);
        const char* path = getenv("PATH");
        old_path_ = path ? path : "";
        // The old PATH stays behind the new folder because the script itself needs readlink from
        // it.
        setenv("PATH", (dir_.string() + ":" + old_path_).c_str(), 1);
        const int fd = open("/dev/null", O_RDONLY);
        ASSERT_GE(fd, 0);
        // dup2 gives a descriptor without the close-on-exec flag, so it would pass into the helper
        // unless the opener closes it.
        ASSERT_EQ(dup2(fd, kStrayFd), kStrayFd);
        close(fd);
    }
    void TearDown() override {
        close(kStrayFd);
        setenv("PATH", old_path_.c_str(), 1);
        unsetenv("FAKE_XDG_STATUS");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Collects the helper, waiting for it as long as it takes (the test's own timeout bounds this).
    void wait_for(services::XdgOpenOpener& opener) {
        while (opener.reap() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    fs::path dir_;
    std::string old_path_;
    services::Log log;
    std::shared_ptr<services::MemorySink> sink = std::make_shared<services::MemorySink>();
};

TEST_F(FakeXdgOpen, GetsTheLinkAsItsOneArgumentWithNothingInherited) {
    log.add_sink(sink);
    services::XdgOpenOpener opener(log);
    const std::string link = "https://example.com/?q=a b&c='d'\"e\"$(touch /tmp/owned);`id`|<>*";
    // An empty string means the helper was started; how it ended is known only after it is
    // collected.
    EXPECT_EQ(opener.open(link), "");
    wait_for(opener);
    EXPECT_EQ(read(dir_ / "out.count"), "1");
    EXPECT_EQ(read(dir_ / "out.arg"), link);
    EXPECT_EQ(read(dir_ / "out.stdin"), "/dev/null\n");
    EXPECT_EQ(read(dir_ / "out.fd"), "closed\n");
    EXPECT_TRUE(sink->records().empty());
}

TEST_F(FakeXdgOpen, AHelperThatFailsIsLoggedWhenCollected) {
    log.add_sink(sink);
    setenv("FAKE_XDG_STATUS", "3", 1);
    services::XdgOpenOpener opener(log);
    EXPECT_EQ(opener.open("https://example.com/"), "");
    // The exit status arrives with the collection, so the log line can be looked for only after
    // this.
    wait_for(opener);
    ASSERT_EQ(sink->records().size(), 1u);
    EXPECT_EQ(sink->records()[0].text, "app: xdg-open exited with status 3 for link \"https://example.com/\"");
}

TEST_F(FakeXdgOpen, AMissingProgramIsAnErrorNotACrash) {
    // PATH now names the temporary folder alone, so an xdg-open installed on the machine cannot be
    // found in place of the removed script.
    setenv("PATH", dir_.c_str(), 1);
    fs::remove(dir_ / "xdg-open");
    services::XdgOpenOpener opener(log);
    EXPECT_EQ(opener.open("https://example.com/"), "cannot start xdg-open: No such file or directory");
    // A failed start must leave no child behind to collect.
    EXPECT_EQ(opener.reap(), 0u);
}

}  // namespace
