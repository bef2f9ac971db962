#pragma once
// The settings store in one SQLite file (WAL journal, synchronous=FULL, mode 0600).
//
// Schema (PRAGMA user_version = 1):
//   CREATE TABLE settings (
//     key   TEXT PRIMARY KEY NOT NULL,                             -- case-sensitive (BINARY collation)
//     type  TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),
//     value                                                        -- INTEGER, REAL or TEXT; a NaN float is NULL
//   );
//
// The whole table is loaded at open; reads are served from memory and never reach SQLite.
// A write is one autocommitted statement: on disk before it returns, and only then in memory. The writes
// of a Transaction are one SQLite transaction: all on disk, or rolled back and none in memory.

#include <filesystem>
#include <memory>

#include "platform/services/log.h"
#include "platform/store/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace store {

class SqliteStore final : public Store {
public:
    // Opens the file, creating it and its folder (0700) when absent. A regular file that is not a
    // database, fails its check or has another schema is moved aside (with its journal) to
    // "<name>.corrupt-<UTC time>" and an empty store starts at `path`. Anything else is left as it is:
    // a path that is not a regular file (a folder, a device), and a file that may be sound but cannot
    // be used now (locked by another program, unreadable, disk full, I/O error).
    // A file that can be read but not written (its folder either) is loaded read-only: reads as usual,
    // writes kept in memory. Before a file with a left-over journal is opened, both are copied to
    // "<name>.journal-<UTC time>"; a clean close checkpoints the journal into the file and removes it.
    // Null when no file can be used; every outcome but a clean open is logged in one line.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& path, services::Log& log);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool persistent() const override { return !read_only_; }
    bool read_only() const { return read_only_; }
    const std::filesystem::path& path() const { return path_; }

    // The open connection and its prepared write; defined where SQLite is included.
    struct Db;

private:
    struct Key {
        explicit Key() = default;
    };

public:
    // Only open() can make the key: a store always starts from a checked file.
    SqliteStore(Key, std::filesystem::path path, services::Log& log, std::unique_ptr<Db> db);

private:
    bool commit(std::string_view key, const Value& value) override;
    bool commit_all(const std::vector<Entry>& writes) override;
    // Runs the prepared write once; empty on success, else SQLite's message.
    std::string write(std::string_view key, const Value& value);

    std::filesystem::path path_;
    services::Log& log_;
    std::unique_ptr<Db> db_;
    bool read_only_;
};

// The store the game runs on: the file at `path`, or, when no file can be used there, a memory store
// (after one log line saying progress will not be kept).
std::unique_ptr<Store> open_store(const std::filesystem::path& path, services::Log& log);

}  // namespace store
