/*
 * Holds the rules of the key-value store and of the SQLite file behind it. The first tests run one
 * table of writes and reads against the memory store, the SQLite store and the SQLite store closed
 * and reopened, so the backends cannot drift apart; transactions get the same treatment. The later
 * ones work on real files in a temporary folder, often changed through a second SQLite connection,
 * and check what is kept, moved, copied, logged or left alone when opening or writing goes wrong.
 * Closing a store before its file is read, replaced or reopened is part of many of these steps.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/log.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store.h"

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using store::Value;

using testing_support::TempFolder;

// Reads in binary, so comparisons are byte for byte. A missing file gives an empty string.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held; the stream closes on return, so the bytes are there for the
// next reader.
void write_file(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Permission bits of the file, following links. A file that cannot be examined gives 0, which no
// test expects, so a missing file fails the mode check.
unsigned mode_of(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777u) : 0u;
}

// Runs SQL on the file through a connection of its own, as another program would.
void exec_sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // Opening creates the file when it does not exist, which the tests use to make databases from
    // nothing. A failed assertion leaves only this helper, not the test that called it.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is allocated by SQLite and has to go back through its own free, which accepts
    // null.
    sqlite3_free(error);
    sqlite3_close(db);
}

// A log whose lines the test can read back. The sink is made by its initializer before the
// constructor body runs, so it is ready to be added there.
struct Logged {
    services::Log log;
    std::shared_ptr<services::MemorySink> sink = std::make_shared<services::MemorySink>();
    Logged() { log.add_sink(sink); }
    const std::vector<services::LogRecord>& lines() const { return sink->records(); }
};

// ---- The rules, once, for every backend ----------------------------------------------------------

enum class Backend { Memory, Sqlite, SqliteReopened };

const char* name_of(Backend b) {
    switch (b) {
        case Backend::Memory: return "memory";
        case Backend::Sqlite: return "sqlite";
        case Backend::SqliteReopened: return "sqlite, reopened";
    }
    return "?";
}

// A store of the backend, and the same store as a later run of the game would see it.
class Harness {
public:
    // The store is opened in the body, when the folder and the log it needs already exist. They
    // are declared before the store, so they also outlive it when the harness is destroyed.
    explicit Harness(Backend b) : backend_(b) { store_ = open(); }
    store::Store& operator*() { return *store_; }
    store::Store* operator->() { return store_.get(); }
    // For the reopened backend: close and open the file again before reading.
    store::Store& for_reading() {
        if (backend_ == Backend::SqliteReopened) {
            // The old store has to close first. Assigning directly would open the file a second
            // time while the first one still held it. References taken from the harness before
            // this call are no longer valid after it.
            store_.reset();
            store_ = open();
        }
        return *store_;
    }
    const Logged& logged() const { return logged_; }

private:
    std::unique_ptr<store::Store> open() {
        if (backend_ == Backend::Memory) return std::make_unique<store::MemoryStore>();
        return store::SqliteStore::open(folder_.path() / "progress.db", logged_.log);
    }
    Backend backend_;
    TempFolder folder_;
    Logged logged_;
    std::unique_ptr<store::Store> store_;
};

const Backend kBackends[] = {Backend::Memory, Backend::Sqlite, Backend::SqliteReopened};

struct Write {
    std::string key;
    Value value;
};

// One row of the shared table: the writes to make, then what each getter must give for one key. A
// getter that does not match the stored type gives zero or an empty string, so at most one of the
// three values differs from that.
struct Case {
    const char* name;
    std::vector<Write> writes;
    std::string key;  // the key read back
    // Kept apart from the values because a stored empty string reads the same as an absent key.
    bool has;
    int as_int;
    float as_float;
    std::string as_string;
};

const std::string kSqlKey = "a'); DROP TABLE settings; --";

// The string with a NUL is given its length, 6: two letters, two bytes for the ë, the NUL and the
// x. Without the length it would end at the NUL and the row would test nothing about it.
const Case kCases[] = {
    {"absent key reads zero", {}, "coins", false, 0, 0.0f, ""},
    {"int", {{"coins", 100}}, "coins", true, 100, 0.0f, ""},
    {"float", {{"Sound", 1.2f}}, "Sound", true, 0, 1.2f, ""},
    {"string", {{"username", std::string("Ana")}}, "username", true, 0, 0.0f, "Ana"},
    {"keys are case-sensitive", {{"Sound", 1.0f}}, "sound", false, 0, 0.0f, ""},
    {"the last write wins", {{"coins", 100}, {"coins", 40}}, "coins", true, 40, 0.0f, ""},
    {"another type replaces the key", {{"mode", 3}, {"mode", std::string("x")}}, "mode", true, 0, 0.0f, "x"},
    {"a float replaced by an int", {{"Music", 0.4f}, {"Music", 2}}, "Music", true, 2, 0.0f, ""},
    {"int minimum", {{"lo", INT_MIN}}, "lo", true, INT_MIN, 0.0f, ""},
    {"int maximum", {{"hi", INT_MAX}}, "hi", true, INT_MAX, 0.0f, ""},
    {"float keeps every bit", {{"f", 0.1f}}, "f", true, 0, 0.1f, ""},
    {"negative float", {{"f", -3.5e-7f}}, "f", true, 0, -3.5e-7f, ""},
    {"infinite float", {{"f", std::numeric_limits<float>::infinity()}}, "f", true, 0,
     std::numeric_limits<float>::infinity(), ""},
    {"NaN float", {{"f", std::numeric_limits<float>::quiet_NaN()}}, "f", true, 0,
     std::numeric_limits<float>::quiet_NaN(), ""},
    {"an empty string is still a key", {{"username", std::string()}}, "username", true, 0, 0.0f, ""},
    {"the empty key", {{"", 7}}, "", true, 7, 0.0f, ""},
    {"SQL in keys and values is plain data", {{kSqlKey, std::string("it's \"x\"\n")}}, kSqlKey, true, 0, 0.0f,
     "it's \"x\"\n"},
    {"UTF-8 and NUL bytes survive", {{"name", std::string("Zo\xc3\xab\0x", 6)}}, "name", true, 0, 0.0f,
     std::string("Zo\xc3\xab\0x", 6)},
};

void apply(store::Store& s, const Write& w) {
    // Picks the setter by the type the variant holds. The last branch takes a string for granted,
    // and std::get throws if a fourth type is ever added without a branch here.
    if (const int* i = std::get_if<int>(&w.value))
        s.set_int(w.key, *i);
    else if (const float* f = std::get_if<float>(&w.value))
        s.set_float(w.key, *f);
    else
        s.set_string(w.key, std::get<std::string>(w.value));
}

TEST(Store, ReadsAndWritesFollowTheSameRulesOnEveryBackend) {
    for (Backend backend : kBackends) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(name_of(backend)) + ": " + c.name);
            // A new harness for each row, so no key is left from the row before.
            Harness h(backend);
            ASSERT_TRUE(&*h);
            for (const Write& w : c.writes) apply(*h, w);
            // All writes are done by now; on the reopened backend this closes the file, and the
            // reads below see what a later run would.
            store::Store& s = h.for_reading();
            EXPECT_EQ(s.has_key(c.key), c.has);
            EXPECT_EQ(s.get_int(c.key), c.as_int);
            // NaN is not equal even to itself, so it needs a check of its own.
            if (std::isnan(c.as_float))
                EXPECT_TRUE(std::isnan(s.get_float(c.key)));
            else
                EXPECT_EQ(s.get_float(c.key), c.as_float);
            EXPECT_EQ(s.get_string(c.key), c.as_string);
            EXPECT_TRUE(h.logged().lines().empty());
        }
    }
}

TEST(Store, ListsEveryEntryInKeyOrderWithItsType) {
    for (Backend backend : kBackends) {
        SCOPED_TRACE(name_of(backend));
        Harness h(backend);
        h->set_int("b", 1);
        h->set_string("a", "x");
        h->set_float("C", 0.5f);
        h->set_int("a", 2);  // retyped
        const std::vector<store::Entry> entries = h.for_reading().entries();
        // Four writes but three entries, because writing "a" again with another type replaces it.
        ASSERT_EQ(entries.size(), 3u);
        // The order is by bytes, not by alphabet: 'C' is 0x43 and comes before 'a', which is 0x61.
        EXPECT_EQ(entries[0].key, "C");
        EXPECT_EQ(entries[0].type(), store::Type::Float);
        EXPECT_EQ(entries[1].key, "a");
        EXPECT_EQ(entries[1].type(), store::Type::Int);
        EXPECT_EQ(std::get<int>(entries[1].value), 2);
        EXPECT_EQ(entries[2].key, "b");
        EXPECT_EQ(store::to_string(entries[0].type()), "float");
    }
}

// ---- Writes that belong together ---------------------------------------------------------------------

TEST(Store, ATransactionWritesAllOrNothingOnEveryBackend) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below capture nothing and work on the store
        // they are given. Their transactions end when they return, before the checks.
        void (*run)(store::Store&);
        bool kept;  // whether coins 40 and bus_owned_3 reached the store
    };
    const Case cases[] = {
        {"committed",
         [](store::Store& s) {
             store::Transaction t(s);
             s.set_int("coins", 40);
             s.set_int("bus_owned_3", 1);
             EXPECT_TRUE(t.commit());
         },
         true},
        {"ended without commit",
         [](store::Store& s) {
             store::Transaction t(s);
             // No commit follows, so the end of the scope throws both writes away.
             s.set_int("coins", 40);
             s.set_int("bus_owned_3", 1);
         },
         false},
        {"a joined transaction committed with the outer one",
         [](store::Store& s) {
             store::Transaction outer(s);
             s.set_int("coins", 40);
             {
                 store::Transaction inner(s);
                 s.set_int("bus_owned_3", 1);
                 // The inner commit succeeds, but the writes become final only with the outer one.
                 EXPECT_TRUE(inner.commit());
             }
             EXPECT_TRUE(outer.commit());
         },
         true},
        {"a joined transaction abandoned",
         [](store::Store& s) {
             store::Transaction outer(s);
             s.set_int("coins", 40);
             { store::Transaction inner(s); s.set_int("bus_owned_3", 1); }
             // The inner transaction ended without a commit, and that spoils the whole: the outer
             // commit fails and the coins written before it are dropped too.
             EXPECT_FALSE(outer.commit());
         },
         false},
    };
    for (Backend backend : kBackends) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name_of(backend)) + ": " + c.name);
            Harness h(backend);
            // Written outside a transaction, so it is the value to fall back to: 100 where nothing
            // is kept, 40 where the case commits.
            h->set_int("coins", 100);
            c.run(*h);
            EXPECT_FALSE(h->in_transaction());
            store::Store& s = h.for_reading();
            EXPECT_EQ(s.get_int("coins"), c.kept ? 40 : 100);
            EXPECT_EQ(s.has_key("bus_owned_3"), c.kept);
            // Checks that nothing extra was stored: coins alone, or coins and the bus.
            EXPECT_EQ(s.entries().size(), c.kept ? 2u : 1u);
        }
    }
}

TEST(Store, ReadsInsideATransactionSeeItsWritesBeforeTheyAreCommitted) {
    store::MemoryStore s;
    s.set_int("coins", 100);
    store::Transaction t(s);
    // Each subtraction reads the result of the one before: 100, then 70, then 40. If reads went to
    // the committed value, both would give 70.
    s.set_int("coins", s.get_int("coins") - 30);
    s.set_int("coins", s.get_int("coins") - 30);
    s.set_string("username", "Ana");
    EXPECT_TRUE(s.in_transaction());
    EXPECT_EQ(s.get_int("coins"), 40);
    EXPECT_TRUE(s.has_key("username"));
    EXPECT_EQ(s.entries().size(), 2u);
    EXPECT_TRUE(t.commit());
    EXPECT_FALSE(t.commit()) << "a transaction commits once";
    EXPECT_EQ(s.get_int("coins"), 40);
}

TEST(SqliteStore, ATransactionRefusedPartWayLeavesTheFileAndTheReadsAsTheyWere) {
    TempFolder tmp;
    Logged logged;
    const fs::path file = tmp.path() / "progress.db";
    auto s = store::SqliteStore::open(file, logged.log);
    ASSERT_TRUE(s);
    s->set_int("coins", 100);
    // The row must exist already, because the trigger below fires on an update and not on an
    // insert.
    s->set_int("gun_no", 1);
    // The writes go in key order: the bus and the coins are in the file's journal when "gun_no" is refused.
    exec_sql(file,
             "CREATE TRIGGER no_choice BEFORE UPDATE ON settings WHEN NEW.key = 'gun_no'"
             " BEGIN SELECT RAISE(ABORT, 'disk says no'); END;");
    {
        store::Transaction purchase(*s);
        s->set_int("coins", 40);
        s->set_int("gun_no", 3);
        s->set_int("bus_owned_3", 1);
        EXPECT_FALSE(purchase.commit());
    }
    // The reads have to go back as well as the file: none of the three new values may stay in
    // memory after the refusal.
    EXPECT_EQ(s->get_int("coins"), 100);
    EXPECT_EQ(s->get_int("gun_no"), 1);
    EXPECT_FALSE(s->has_key("bus_owned_3"));
    // One line for the whole transaction, not one for each key in it.
    ASSERT_EQ(logged.lines().size(), 1u);
    EXPECT_EQ(logged.lines()[0].level, services::LogLevel::Error);
    // The keys are listed in key order, so the bus comes first although it was written last.
    for (const char* part : {"\"bus_owned_3\", \"coins\", \"gun_no\" together (\"gun_no\": disk says no)", "previous values"})
        EXPECT_NE(logged.lines()[0].text.find(part), std::string::npos) << part << " in " << logged.lines()[0].text;

    // Later writes go through as before, and the file holds only what was committed.
    exec_sql(file, "DROP TRIGGER no_choice");
    s->set_int("coins", 90);
    // Closes the store, so the next open reads from the file and not from this one's memory.
    s.reset();
    auto reopened = store::SqliteStore::open(file, logged.log);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->get_int("coins"), 90);
    EXPECT_EQ(reopened->get_int("gun_no"), 1);
    EXPECT_FALSE(reopened->has_key("bus_owned_3"));
}

// ---- The file --------------------------------------------------------------------------------------

TEST(SqliteStore, CreatesItsFolderAndFileForItsOwnerOnlyInWalMode) {
    TempFolder tmp;
    Logged logged;
    // Neither folder exists yet, so both have to be created, and each is checked for its own mode.
    const fs::path file = tmp.path() / "data" / "busgame" / "progress.db";
    auto s = store::SqliteStore::open(file, logged.log);
    ASSERT_TRUE(s);
    s->set_int("coins", 100);
    EXPECT_EQ(mode_of(tmp.path() / "data"), 0700u);
    EXPECT_EQ(mode_of(tmp.path() / "data" / "busgame"), 0700u);
    EXPECT_EQ(mode_of(file), 0600u);
    // Looked at while the store is open, since a clean close removes the journal.
    EXPECT_EQ(mode_of(file.string() + "-wal"), 0600u);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // The WAL setting is stored in the database file, so a connection that never asked for it
    // still reports it.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_TRUE(logged.lines().empty());
}

TEST(SqliteStore, ReadsComeFromMemoryNotFromTheFile) {
    TempFolder tmp;
    Logged logged;
    const fs::path file = tmp.path() / "progress.db";
    auto s = store::SqliteStore::open(file, logged.log);
    ASSERT_TRUE(s);
    s->set_int("coins", 100);
    // Changes the row behind the open store's back. The store goes on giving 100 until it is
    // closed, and the next open picks up the 5.
    exec_sql(file, "UPDATE settings SET value = 5 WHERE key = 'coins'");
    EXPECT_EQ(s->get_int("coins"), 100);
    s.reset();
    EXPECT_EQ(store::SqliteStore::open(file, logged.log)->get_int("coins"), 5);
}

TEST(SqliteStore, AFailedWriteIsLoggedAndKeepsThePreviousValue) {
    TempFolder tmp;
    Logged logged;
    const fs::path file = tmp.path() / "progress.db";
    auto s = store::SqliteStore::open(file, logged.log);
    ASSERT_TRUE(s);
    s->set_int("coins", 100);
    // Two triggers, so that both a change to an existing key and the making of a new one are
    // refused.
    exec_sql(file,
             "CREATE TRIGGER no_insert BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'disk says no'); END;"
             "CREATE TRIGGER no_update BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'disk says no'); END;");
    s->set_int("coins", 40);
    s->set_string("username", "Ana");
    EXPECT_EQ(s->get_int("coins"), 100);
    EXPECT_FALSE(s->has_key("username"));
    // Two separate writes outside a transaction, so each has a line of its own, in the order they
    // were made.
    ASSERT_EQ(logged.lines().size(), 2u);
    EXPECT_EQ(logged.lines()[0].level, services::LogLevel::Error);
    EXPECT_NE(logged.lines()[0].text.find(file.string()), std::string::npos);
    EXPECT_NE(logged.lines()[0].text.find("\"coins\""), std::string::npos);
    EXPECT_NE(logged.lines()[0].text.find("disk says no"), std::string::npos);
    EXPECT_NE(logged.lines()[1].text.find("\"username\""), std::string::npos);
}

// Lists the bad files that were moved aside. Journal files moved with them are left out, so one
// bad file counts as one entry whether or not it had a journal.
std::vector<fs::path> asides_in(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        const bool journal = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.starts_with("progress.db.corrupt-") && !journal) out.push_back(e.path());
    }
    return out;
}

// A way to make a file the store must not use, and a part of the reason it should log for it.
struct BadFile {
    const char* name;
    void (*make)(const fs::path& file);
    const char* reason;  // part of the log line
};

const BadFile kBadFiles[] = {
    {"not a database", [](const fs::path& f) { write_file(f, std::string(4096, 'x') + "saved progress?"); },
     "not a database"},
    {"another program's database",
     [](const fs::path& f) { exec_sql(f, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);"); },
     "no settings table"},
    {"settings with other columns",
     [](const fs::path& f) { exec_sql(f, "CREATE TABLE settings (k TEXT, v); PRAGMA user_version = 1;"); },
     "columns (k, v)"},
    {"a damaged settings file",
     [](const fs::path& f) {
         exec_sql(f,
                  "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                  "PRAGMA user_version = 1;"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
                  " INSERT INTO settings SELECT 'key' || i, 'string', printf('%.200c', 'v') FROM n;");
         // Keeps the first 12288 bytes. The 500 values of 200 characters alone need 100000, so the
         // header and the table definition survive while most of the rows' pages are gone.
         fs::resize_file(f, 3 * 4096);
     },
     "malformed"},
    {"a newer schema", [](const fs::path& f) { exec_sql(f, "CREATE TABLE settings (key, type, value); PRAGMA user_version = 9;"); },
     "version 9"},
};

TEST(SqliteStore, ABadFileIsKeptAsideAndAnEmptyStoreStarts) {
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        TempFolder tmp;
        Logged logged;
        const fs::path file = tmp.path() / "progress.db";
        bad.make(file);
        // Written after the file is made, since SQLite would deal with a journal it found while
        // making it. The journal has to move along with its file: beside the new, empty one it
        // would belong to nothing.
        write_file(file.string() + "-wal", "a journal that belongs to the bad file");
        // Read before the store opens the file, as the reference for the copy kept aside.
        const std::string bytes = read_file(file);

        auto s = store::SqliteStore::open(file, logged.log);
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->entries().empty());

        const std::vector<fs::path> asides = asides_in(tmp.path());
        ASSERT_EQ(asides.size(), 1u);
        EXPECT_EQ(read_file(asides[0]), bytes);
        EXPECT_EQ(read_file(asides[0].string() + "-wal"), "a journal that belongs to the bad file");
        ASSERT_EQ(logged.lines().size(), 1u);
        const std::string& line = logged.lines()[0].text;
        // The space matters: the new name also begins with the old path, so without it a line
        // naming just the moved file would pass.
        EXPECT_NE(line.find(file.string() + " "), std::string::npos) << line;
        EXPECT_NE(line.find(asides[0].string()), std::string::npos) << line;
        EXPECT_NE(line.find(bad.reason), std::string::npos) << line;

        // The replacement must be an ordinary store: the value survives a reopen, and that reopen
        // logs nothing more.
        s->set_int("coins", 100);
        s.reset();
        EXPECT_EQ(store::SqliteStore::open(file, logged.log)->get_int("coins"), 100);
        EXPECT_EQ(logged.lines().size(), 1u);
    }
}

TEST(SqliteStore, ASecondBadFileDoesNotOverwriteTheFirstOneKeptAside) {
    TempFolder tmp;
    Logged logged;
    const fs::path file = tmp.path() / "progress.db";
    write_file(file, std::string(512, '1'));
    // The store returned here is a temporary and closes at the end of the statement, so the file
    // can be overwritten next.
    ASSERT_TRUE(store::SqliteStore::open(file, logged.log));
    write_file(file, std::string(512, '2'));
    ASSERT_TRUE(store::SqliteStore::open(file, logged.log));

    std::vector<std::string> kept;
    for (const fs::path& p : asides_in(tmp.path())) kept.push_back(read_file(p));
    // Directory order is unspecified, so the contents are sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{std::string(512, '1'), std::string(512, '2')}));
    EXPECT_EQ(logged.lines().size(), 2u);
}

TEST(SqliteStore, AFileLockedByAnotherProgramIsLeftAlone) {
    TempFolder tmp;
    Logged logged;
    const fs::path file = tmp.path() / "progress.db";
    // Made through a plain connection and therefore not in WAL mode. An exclusive transaction then
    // shuts out readers too, which it would not do in WAL mode.
    exec_sql(file,
             "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
             "PRAGMA user_version = 1; INSERT INTO settings VALUES ('coins', 'int', 250);");
    const std::string bytes = read_file(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    // open_store gives a store even when the file cannot be used: here one in memory, while the
    // lock is still held.
    auto s = store::open_store(file, logged.log);
    // The lock goes before the file is read again and before the last open, which must find the
    // 250 untouched.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_FALSE(s->persistent());
    EXPECT_EQ(read_file(file), bytes);
    // A locked file is not a bad file, so it must not be moved aside like one.
    EXPECT_TRUE(asides_in(tmp.path()).empty());
    ASSERT_EQ(logged.lines().size(), 1u);
    EXPECT_NE(logged.lines()[0].text.find("locked"), std::string::npos) << logged.lines()[0].text;
    EXPECT_NE(logged.lines()[0].text.find("progress will not be kept"), std::string::npos);
    EXPECT_EQ(store::SqliteStore::open(file, logged.log)->get_int("coins"), 250);
}

TEST(SqliteStore, AFolderThatCannotBeMadeFallsBackToMemory) {
    TempFolder tmp;
    Logged logged;
    // A regular file in the folder's place makes creating the folder fail whatever the user's
    // rights are.
    write_file(tmp.path() / "busgame", "a file where the folder should be");
    const fs::path file = tmp.path() / "busgame" / "progress.db";

    auto s = store::open_store(file, logged.log);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->persistent());
    s->set_int("coins", 100);
    EXPECT_EQ(s->get_int("coins"), 100);
    // The write above adds no line: the loss of saving is announced once, at opening.
    ASSERT_EQ(logged.lines().size(), 1u);
    EXPECT_NE(logged.lines()[0].text.find(file.string()), std::string::npos);
    EXPECT_NE(logged.lines()[0].text.find("progress will not be kept"), std::string::npos);
    EXPECT_EQ(read_file(tmp.path() / "busgame"), "a file where the folder should be");
}

TEST(SqliteStore, OpenStoreGivesTheFileWhenItCan) {
    TempFolder tmp;
    Logged logged;
    auto s = store::open_store(tmp.path() / "progress.db", logged.log);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->persistent());
}

// Covers paths where something other than a regular file stands. The store must run from memory,
// say what it found, and neither move nor replace it.
TEST(SqliteStore, APathThatIsNotARegularFileIsNeverMoved) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& at);
        const char* said;
    };
    const Case cases[] = {
        {"a folder of documents",
         [](const fs::path& at) {
             fs::create_directory(at);
             write_file(at / "letter.txt", "dear Ana");
         },
         "it is a folder"},
        {"a link to a folder",
         [](const fs::path& at) {
             fs::create_directory(at.string() + "-target");
             fs::create_directory_symlink(at.string() + "-target", at);
         },
         "it is a folder"},
        {"a pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "it is a pipe"},
        {"a link to nothing", [](const fs::path& at) { fs::create_symlink("nowhere", at); }, "it is a link to nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        Logged logged;
        const fs::path at = tmp.path() / "Documents";
        c.make(at);
        // The status of the link itself, not of what it points to, so a link replaced by a file or
        // a folder would be noticed below.
        const auto before = fs::symlink_status(at).type();

        auto s = store::open_store(at, logged.log);
        s->set_int("coins", 100);
        EXPECT_EQ(s->get_int("coins"), 100);
        EXPECT_FALSE(s->persistent());
        ASSERT_EQ(logged.lines().size(), 1u);
        const std::string& line = logged.lines()[0].text;
        EXPECT_NE(line.find(at.string() + ": " + c.said), std::string::npos) << line;
        EXPECT_NE(line.find("left it as it is"), std::string::npos) << line;
        EXPECT_EQ(fs::symlink_status(at).type(), before);
        for (const auto& e : fs::directory_iterator(tmp.path()))
            EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
    }
    Logged logged;
    // An existing device is used here because making one takes special rights; the others can be
    // made in the temporary folder.
    EXPECT_FALSE(store::open_store("/dev/null", logged.log)->persistent());
    EXPECT_NE(logged.lines().at(0).text.find("/dev/null: it is a device"), std::string::npos);
}

// Lists the copies made before a left-over journal was replayed. The copied journals are skipped,
// so a file copied with its journal counts once.
std::vector<fs::path> journal_copies_in(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("progress.db.journal-") && !name.ends_with("-wal")) out.push_back(e.path());
    }
    return out;
}

// Another run's journal beside the player's file (a crash while two profiles were open, a file copied
// over another) would be replayed into it: both are copied first, so the player's own progress is kept.
TEST(SqliteStore, AFileIsCopiedWithItsLeftOverJournalBeforeItIsOpened) {
    TempFolder tmp;
    Logged logged;
    const fs::path file = tmp.path() / "progress.db";
    store::SqliteStore::open(file, logged.log)->set_int("coins", 100);
    ASSERT_FALSE(fs::exists(file.string() + "-wal"));  // a clean close leaves no journal

    const fs::path other = tmp.path() / "other.db";
    // Stays open on purpose: closing it would fold the journal into other.db and delete it,
    // leaving nothing to copy.
    auto running = store::SqliteStore::open(other, logged.log);
    running->set_int("coins", 250);
    fs::copy_file(other.string() + "-wal", file.string() + "-wal");
    const std::string journal = read_file(file.string() + "-wal");
    // Taken before the file is opened, because opening it with the foreign journal may change it.
    const std::string bytes = read_file(file);

    auto s = store::SqliteStore::open(file, logged.log);
    ASSERT_TRUE(s);
    const std::vector<fs::path> copies = journal_copies_in(tmp.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(read_file(copies[0]), bytes);
    EXPECT_EQ(read_file(copies[0].string() + "-wal"), journal);
    ASSERT_EQ(logged.lines().size(), 1u);
    // A warning, not an error: the store still opens and goes on with the file.
    EXPECT_EQ(logged.lines()[0].level, services::LogLevel::Warning);
    EXPECT_NE(logged.lines()[0].text.find(file.string() + " has a journal left beside it"), std::string::npos);
    EXPECT_NE(logged.lines()[0].text.find(copies[0].string()), std::string::npos);

    s.reset();
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    // Only the database is copied here, without the journal saved beside it, so the restored file
    // shows the player's own 100 and not the other run's 250.
    fs::copy_file(copies[0], tmp.path() / "restored.db");
    EXPECT_EQ(store::SqliteStore::open(tmp.path() / "restored.db", logged.log)->get_int("coins"), 100);
    // A reopen after a clean close finds no journal, so it makes no further copy and the line
    // count stays at one.
    EXPECT_TRUE(store::SqliteStore::open(file, logged.log));
    EXPECT_EQ(logged.lines().size(), 1u);  // no journal is left, so nothing more is said
}

// Root may write anything, so a file that root cannot write is played by another user: the tests make
// the player's files, and run the game's side as the player.
constexpr uid_t kPlayer = 65534;

void give_to_player(const fs::path& p) {
    if (::geteuid() == 0) {
        // lchown acts on the path itself and does not follow a link. For any user but root nothing
        // happens, since the files already belong to the one running the tests.
        ASSERT_EQ(::lchown(p.c_str(), kPlayer, kPlayer), 0) << p;
    }
}

// Runs `body` as the player in a child process and gives what it wrote; "skip" when the user cannot be
// changed.
std::string as_player(const std::function<std::string()>& body) {
    int out[2];
    if (::pipe(out) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        // Stays as it is when the user change fails. A test run without root needs no change, so
        // there the body runs as the current user.
        std::string result = "skip";
        // The group has to change first: once the user id is given up, the process may no longer
        // change its group.
        if (::geteuid() != 0 || (::setgid(kPlayer) == 0 && ::setuid(kPlayer) == 0)) result = body();
        (void)!::write(out[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string result;
    char buffer[4096];
    // Reads until the child's end of the pipe closes, and before waiting for the child. The other
    // way round, a result larger than the pipe holds would block both sides for good.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) result.append(buffer, std::size_t(n));
    ::close(out[0]);
    ::waitpid(child, nullptr, 0);
    return result;
}

TEST(SqliteStore, AStoreThatCannotBeWrittenIsPlayedWithoutSaving) {
    struct Case {
        const char* name;
        unsigned file_mode, folder_mode;
        const char* why;
    };
    const Case cases[] = {
        {"a read-only file", 0400, 0700, "the file cannot be written"},
        {"a good file in a read-only folder", 0600, 0500, "its folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        // The other user has to be able to pass through the temporary folder to reach the one
        // inside it.
        fs::permissions(tmp.path(), fs::perms(0755));
        const fs::path folder = tmp.path() / "busgame", file = folder / "progress.db";
        {
            // The block closes the store, so the values are in the file itself and no journal is
            // left when the rights are taken away.
            Logged logged;
            auto s = store::SqliteStore::open(file, logged.log);
            s->set_int("coins", 250);
            s->set_string("username", "Ana");
        }
        give_to_player(folder);
        give_to_player(file);
        fs::permissions(file, fs::perms(c.file_mode));
        fs::permissions(folder, fs::perms(c.folder_mode));
        const std::string bytes = read_file(file);

        // Runs in the child, so what it sees has to come back as text: a first line with the
        // values, then the log lines, one below the other.
        const std::string seen = as_player([&] {
            Logged logged;
            auto s = store::open_store(file, logged.log);
            std::string out = services::cat(s->persistent(), ' ', s->get_int("coins"), ' ', s->get_string("username"));
            s->set_int("coins", 300);
            s->set_int("coins", 310);
            out += services::cat(' ', s->get_int("coins"), ' ', logged.lines().size());
            for (const auto& line : logged.lines()) out += '\n' + line.text;
            return out;
        });
        // Restored before anything can leave the test, because a folder without write permission
        // would keep its contents from being deleted by an ordinary user.
        fs::permissions(folder, fs::perms(0700));
        if (seen == "skip") GTEST_SKIP() << "cannot run as another user here";
        const std::string head = seen.substr(0, seen.find('\n'));
        const std::string said = seen.substr(seen.find('\n') + 1);
        // Not persistent, the saved 250 and name still readable, 310 after two writes held in
        // memory, and one log line in all, not one for each write.
        EXPECT_EQ(head, "0 250 Ana 310 1") << said;
        EXPECT_NE(said.find("settings store " + file.string() + " is read-only (" + c.why), std::string::npos) << said;
        EXPECT_NE(said.find("nothing will be saved this session"), std::string::npos) << said;
        EXPECT_EQ(read_file(file), bytes);
        // Even reading must leave no journal or index file beside a store that is read-only.
        EXPECT_FALSE(fs::exists(file.string() + "-wal"));
        EXPECT_FALSE(fs::exists(file.string() + "-shm"));
        EXPECT_TRUE(asides_in(folder).empty());
    }
}

// ---- Where the file lives --------------------------------------------------------------------------

TEST(DefaultPath, FollowsXdgDataHomeElseTheHomeFolder) {
    // One setting of the two variables and the path it must give. An XDG_DATA_HOME that is unset,
    // empty or relative is passed over in favor of the home folder.
    struct PathCase {
        const char* xdg;  // null: unset
        const char* home;
        const char* expected;
    };
    const PathCase cases[] = {
        {"/data", "/home/ana", "/data/busgame/progress.db"},
        {nullptr, "/home/ana", "/home/ana/.local/share/busgame/progress.db"},
        {"", "/home/ana", "/home/ana/.local/share/busgame/progress.db"},
        {"relative/dir", "/home/ana", "/home/ana/.local/share/busgame/progress.db"},
    };
    // Copied into a string, since setenv may invalidate the pointer getenv gave.
    const std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* saved_xdg_raw = std::getenv("XDG_DATA_HOME");
    const std::string saved_xdg = saved_xdg_raw ? saved_xdg_raw : "";
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.expected);
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(store::default_path(), fs::path(c.expected));
    }
    setenv("HOME", saved_home.c_str(), 1);
    // The old pointer is only tested for null here, to tell a variable that was unset from one
    // that was empty; the value comes from the copy.
    if (saved_xdg_raw)
        setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
