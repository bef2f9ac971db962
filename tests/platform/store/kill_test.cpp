// A writer killed with SIGKILL at random moments: every write it acknowledged is in the file when the
// file is opened again, and SQLite finds the file whole.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "platform/services/log.h"
#include "platform/store/sqlite_store.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Opens the store, and from `first` on writes "n<i>" = i and then the count, acknowledging each write on
// `ack` once it has returned. Never returns: it is killed.
[[noreturn]] void write_until_killed(const fs::path& file, int first, int ack) {
    services::Log log;
    auto s = store::SqliteStore::open(file, log);
    if (!s) ::_exit(3);
    for (int i = first;; ++i) {
        s->set_int(services::cat("n", i), i);
        s->set_int("count", i);
        if (::write(ack, &i, sizeof i) != sizeof i) ::_exit(4);
    }
}

// SQLite's own check of the file as the next run opens it, journal and all (a read-only connection may
// not rebuild the journal's index that a killed writer left).
std::string integrity_of(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    else
        result = services::cat("cannot check: ", sqlite3_errmsg(db));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return result;
}

TEST(StoreKill, EveryAcknowledgedWriteSurvivesAKillAndTheFileStaysWhole) {
    constexpr int kRounds = 60;
    testing_support::TempFolder tmp;
    const fs::path file = tmp.path() / "progress.db";
    std::mt19937 random(12);  // the same moments on every run
    std::uniform_int_distribution<int> delay_us(0, 30000);

    int acknowledged = 0;  // the highest write any writer acknowledged
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        int ack[2];
        ASSERT_EQ(::pipe(ack), 0);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(ack[0]);
            write_until_killed(file, acknowledged + 1, ack[1]);
        }
        ::close(ack[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ::waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
        for (int i; ::read(ack[0], &i, sizeof i) == sizeof i;) acknowledged = i;
        ::close(ack[0]);

        if (!fs::exists(file)) {  // killed before it made the file: it can have acknowledged nothing
            ASSERT_EQ(acknowledged, 0);
            continue;
        }
        ASSERT_EQ(integrity_of(file), "ok");
        services::Log log;
        auto s = store::SqliteStore::open(file, log);
        ASSERT_TRUE(s);
        ASSERT_GE(s->get_int("count"), acknowledged);  // one more may have landed before its acknowledgement
        for (int i = 1; i <= acknowledged; ++i) ASSERT_EQ(s->get_int(services::cat("n", i)), i) << "n" << i;
        acknowledged = s->get_int("count");
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d kills in %.2f s (%.1f rounds/s), %d writes acknowledged\n", kRounds, seconds, kRounds / seconds,
                acknowledged);
}

}  // namespace
