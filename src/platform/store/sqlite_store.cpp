#include "platform/store/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace store {

using services::cat;
namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 1000;

constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value);"
    "PRAGMA user_version = 1;"
    "COMMIT;";

constexpr const char* kWrite =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// How an attempt to open the file ended. Only a file that is bad in itself is moved aside; one that
// is locked by another program, cannot be opened (permissions), or met a full disk or an I/O error, may
// be sound and is left alone.
enum class Outcome { Ok, Bad, Unavailable };

Outcome classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return Outcome::Bad;
        default: return Outcome::Unavailable;
    }
}

// How the file is opened. A file that can be read but not written is still the player's progress: it is
// read, and nothing is written to it.
enum class Access {
    ReadWrite,
    ReadOnly,
    Immutable,  // read-only with no lock and no shared-memory file: nothing is made beside the file
};

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

std::string text_column(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Creates each missing folder of `folder` with mode 0700; empty on success, else the reason.
std::string make_folders(const fs::path& folder) {
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST)
            return cat("cannot create folder ", it->string(), ": ", std::strerror(errno));
    return {};
}

bool taken(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// What is at `path` when it is there but is not a regular file (a folder, a device...); else empty.
std::string not_a_file(const fs::path& path) {
    std::error_code ec;
    switch (fs::status(path, ec).type()) {
        case fs::file_type::not_found: return taken(path) ? "a link to nothing" : "";
        case fs::file_type::regular: return {};
        case fs::file_type::directory: return "a folder";
        case fs::file_type::block:
        case fs::file_type::character: return "a device";
        case fs::file_type::fifo: return "a pipe";
        case fs::file_type::socket: return "a socket";
        default: return ec ? cat("unreadable (", ec.message(), ")") : "not a regular file";
    }
}

// Why the existing file at `path` cannot be written, or empty when it can. A WAL journal lives beside
// the file, so its folder must be writable too.
std::string read_only_reason(const fs::path& path) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        return cat("the file cannot be written: ", std::strerror(errno));
    if (::access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        return cat("its folder ", folder.string(), " cannot be written: ", std::strerror(errno));
    return {};
}

// A non-empty journal beside the file: what a run that did not close the store leaves, or the
// journal of another copy of the file.
bool has_journal(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path.string() + "-wal", ec);
    return !ec && size > 0;
}

// "<name><tag>20250131T101500Z", then "-2", "-3"... so an earlier one is never overwritten.
fs::path aside_path(const fs::path& path, std::string_view tag) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = cat(path.string(), tag, stamp);
    std::string candidate = base;
    for (int n = 2; taken(candidate) || taken(candidate + "-wal") || taken(candidate + "-shm"); ++n)
        candidate = cat(base, "-", n);
    return candidate;
}

// Moves the file and its journal files together: a stale journal next to a fresh file would be
// replayed into it. Empty on success, else the reason.
std::string move_aside(const fs::path& from, const fs::path& to) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path src = from.string() + suffix;
        if (*suffix && !taken(src)) continue;
        std::error_code ec;
        fs::rename(src, to.string() + suffix, ec);
        if (ec) return cat("cannot move ", src.string(), " to ", to.string(), suffix, ": ", ec.message());
    }
    return {};
}

// Copies the file and its journal, leaving both in place. Empty on success, else the reason.
std::string copy_aside(const fs::path& from, const fs::path& to) {
    for (const char* suffix : {"", "-wal"}) {
        std::error_code ec;
        fs::copy_file(from.string() + suffix, to.string() + suffix, ec);
        if (ec) return cat("cannot copy ", from.string(), suffix, " to ", to.string(), suffix, ": ", ec.message());
    }
    return {};
}

// The file as an SQLite URI that opens it read-only without its shared-memory file.
std::string immutable_uri(const fs::path& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    std::string uri = "file:";
    for (const unsigned char c : (ec ? path : absolute).string()) {
        if (c == '?' || c == '#' || c == '%' || c < 0x20) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        } else {
            uri += char(c);
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

struct SqliteStore::Db {
    sqlite3* db = nullptr;
    sqlite3_stmt* write = nullptr;  // null while the file is only read
    Db() = default;
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    ~Db() {
        // The last connection to close checkpoints the journal into the file and deletes it, so a clean
        // exit leaves no journal for the next start to wonder about.
        sqlite3_finalize(write);
        sqlite3_close_v2(db);
    }
};

namespace {

struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string reason;
    std::unique_ptr<SqliteStore::Db> db;
    std::vector<Entry> rows;
};

Attempt fail(Outcome outcome, std::string reason) { return {outcome, std::move(reason), nullptr, {}}; }

Attempt fail_sqlite(sqlite3* db, int rc) { return fail(classify(rc), sqlite3_errmsg(db)); }

// Runs `sql` and gives its first column of its first row; rc is SQLITE_ROW on success.
int query_text(sqlite3* db, const char* sql, std::string& out) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_ROW) out = text_column(s.stmt, 0);
    return rc;
}

// Decodes one stored row; a row that does not fit its type is skipped with a line naming it.
void decode_row(sqlite3_stmt* s, const fs::path& path, services::Log& log, std::vector<Entry>& rows) {
    std::string key = text_column(s, 0);
    const std::string type = text_column(s, 1);
    const int storage = sqlite3_column_type(s, 2);
    std::string why;
    if (type == "int") {
        const sqlite3_int64 v = sqlite3_column_int64(s, 2);
        if (storage == SQLITE_INTEGER && v >= INT_MIN && v <= INT_MAX)
            rows.push_back({std::move(key), Value(static_cast<int>(v))});
        else
            why = cat("int value \"", text_column(s, 2), "\" is not a 32-bit integer");
    } else if (type == "float") {
        if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
            rows.push_back({std::move(key), Value(static_cast<float>(sqlite3_column_double(s, 2)))});
        else if (storage == SQLITE_NULL)  // SQLite keeps a NaN as NULL
            rows.push_back({std::move(key), Value(std::numeric_limits<float>::quiet_NaN())});
        else
            why = cat("float value \"", text_column(s, 2), "\" is not a number");
    } else if (type == "string") {
        if (storage == SQLITE_TEXT)
            rows.push_back({std::move(key), Value(text_column(s, 2))});
        else
            why = "string value is not text";
    } else {
        why = cat("unknown type \"", type, "\"");
    }
    if (!why.empty()) log.error(cat("settings store ", path.string(), ": ignored key \"", key, "\": ", why));
}

// Whether the file holds our table, nothing yet, or something else. rc is not SQLITE_OK when SQLite
// itself failed, and the problem is then its message.
struct SchemaCheck {
    int rc = SQLITE_OK;
    std::string problem;
    bool empty = false;
};

SchemaCheck check_schema(sqlite3* db) {
    std::string tables, version;
    int rc = query_text(db, "SELECT count(*) FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'", tables);
    if (rc == SQLITE_ROW) rc = query_text(db, "PRAGMA user_version", version);
    if (rc != SQLITE_ROW) return {rc, sqlite3_errmsg(db)};
    if (tables == "0" && version == "0") return {SQLITE_OK, {}, true};

    Statement s;
    rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('settings') ORDER BY cid", -1, &s.stmt, nullptr);
    std::string columns;
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) columns += (columns.empty() ? "" : ", ") + text_column(s.stmt, 0);
    if (rc != SQLITE_DONE) return {rc, sqlite3_errmsg(db)};
    if (columns.empty()) return {SQLITE_OK, "wrong schema: no settings table"};
    if (columns != "key, type, value") return {SQLITE_OK, cat("wrong schema: settings has columns (", columns, ")")};
    if (version != std::to_string(kSchemaVersion)) return {SQLITE_OK, cat("wrong schema: version ", version)};
    return {};
}

// Before the journal is replayed into the file (it may be another file's), both are kept as they were.
void keep_journal_copy(const fs::path& path, services::Log& log) {
    const fs::path copy = aside_path(path, ".journal-");
    if (std::string why = copy_aside(path, copy); !why.empty())
        log.error(cat("settings store ", path.string(), " has a journal left beside it, and no copy could be kept",
                      " before opening it (", why, ")"));
    else
        log.warning(cat("settings store ", path.string(), " has a journal left beside it (a run that did not",
                        " close it, or a file copied over another); kept a copy of both as ", copy.string(),
                        " before opening it"));
}

// With `journal`, the file and its journal are copied once the file is known to be a store, before anything
// is written to it (until then neither has changed on disk).
Attempt try_open(const fs::path& path, services::Log& log, Access access, bool journal = false) {
    if (access == Access::ReadWrite) {
        // Made here rather than by SQLite so that progress is readable by its owner only.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
        else if (errno != EEXIST)
            return fail(Outcome::Unavailable, cat("cannot create it: ", std::strerror(errno)));
    }

    auto owned = std::make_unique<SqliteStore::Db>();
    const std::string name = access == Access::Immutable ? immutable_uri(path) : path.string();
    const int flags = access == Access::ReadWrite   ? SQLITE_OPEN_READWRITE
                      : access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                                   : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    int rc = sqlite3_open_v2(name.c_str(), &owned->db, flags, nullptr);
    sqlite3* db = owned->db;
    if (rc != SQLITE_OK) return fail_sqlite(db, rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file is known to be ours, closing must not checkpoint a journal into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string check;
    rc = query_text(db, "PRAGMA quick_check", check);
    if (rc != SQLITE_ROW) return fail_sqlite(db, rc);
    if (check != "ok") return fail(Outcome::Bad, cat("quick check: ", check));

    const SchemaCheck schema = check_schema(db);
    if (schema.rc != SQLITE_OK) return fail(classify(schema.rc), schema.problem);
    if (!schema.problem.empty()) return fail(Outcome::Bad, schema.problem);
    const bool writing = access == Access::ReadWrite;
    if (writing) {
        if (journal) keep_journal_copy(path, log);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        std::string mode;
        rc = query_text(db, "PRAGMA journal_mode = WAL", mode);
        if (rc != SQLITE_ROW) return fail_sqlite(db, rc);
        if (mode != "wal") return fail(Outcome::Unavailable, cat("cannot use a WAL journal (journal mode is ", mode, ")"));
        rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail_sqlite(db, rc);
        if (schema.empty) {
            rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                Attempt failed = fail_sqlite(db, rc);
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                return failed;
            }
        }
    }

    Attempt ok;
    if (writing || !schema.empty) {  // an empty file read-only has no table: no progress yet
        Statement s;
        rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &s.stmt, nullptr);
        if (rc != SQLITE_OK) return fail_sqlite(db, rc);
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) decode_row(s.stmt, path, log, ok.rows);
        if (rc != SQLITE_DONE) return fail_sqlite(db, rc);
    }
    if (!writing) {
        ok.db = std::move(owned);
        return ok;
    }
    rc = sqlite3_prepare_v3(db, kWrite, -1, SQLITE_PREPARE_PERSISTENT, &owned->write, nullptr);
    if (rc != SQLITE_OK) return fail_sqlite(db, rc);
    ok.db = std::move(owned);
    return ok;
}

}  // namespace

namespace {

// The progress in a file that cannot be written. Without a journal it is read as it stands, and nothing
// is made beside it; a journal is read too where SQLite can share it read-only.
Attempt open_read_only(const fs::path& path, services::Log& log) {
    if (!has_journal(path)) return try_open(path, log, Access::Immutable);
    Attempt attempt = try_open(path, log, Access::ReadOnly);
    if (attempt.outcome == Outcome::Unavailable) attempt = try_open(path, log, Access::Immutable);
    return attempt;
}

}  // namespace

SqliteStore::SqliteStore(Key, fs::path path, services::Log& log, std::unique_ptr<Db> db)
    : path_(std::move(path)), log_(log), db_(std::move(db)), read_only_(db_->write == nullptr) {}

SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& path, services::Log& log) {
    const std::string not_kept = "; progress will not be kept this session";
    if (std::string why = make_folders(path.parent_path()); !why.empty()) {
        log.error(cat("cannot use settings store ", path.string(), " (", why, ")", not_kept));
        return nullptr;
    }
    // A folder or a device named by mistake is never taken for a corrupt file and moved.
    if (std::string what = not_a_file(path); !what.empty()) {
        log.error(cat("cannot use settings store ", path.string(), ": it is ", what,
                      ", not a progress file; left it as it is", not_kept));
        return nullptr;
    }

    const bool existed = taken(path);
    if (const std::string why = existed ? read_only_reason(path) : std::string(); !why.empty()) {
        Attempt attempt = open_read_only(path, log);
        if (attempt.outcome != Outcome::Ok) {
            log.error(cat("cannot open settings store ", path.string(), " (", why, "; ", attempt.reason,
                          "); left it as it is", not_kept));
            return nullptr;
        }
        log.error(cat("settings store ", path.string(), " is read-only (", why,
                      "): its progress is loaded, and nothing will be saved this session"));
        auto store = std::make_unique<SqliteStore>(Key(), path, log, std::move(attempt.db));
        for (Entry& row : attempt.rows) store->load(std::move(row.key), std::move(row.value));
        return store;
    }
    Attempt attempt = try_open(path, log, Access::ReadWrite, existed && has_journal(path));
    if (attempt.outcome != Outcome::Ok && !existed) {
        log.error(cat("cannot create settings store ", path.string(), " (", attempt.reason, ")", not_kept));
        return nullptr;
    }
    if (attempt.outcome == Outcome::Unavailable) {
        log.error(cat("cannot open settings store ", path.string(), " (", attempt.reason, "); left it as it is",
                      not_kept));
        return nullptr;
    }
    if (attempt.outcome == Outcome::Bad) {
        attempt.db.reset();  // closed before it is moved
        const fs::path aside = aside_path(path, ".corrupt-");
        if (std::string why = move_aside(path, aside); !why.empty()) {
            log.error(cat("settings store ", path.string(), " cannot be used (", attempt.reason, ") nor moved aside (",
                          why, ")", not_kept));
            return nullptr;
        }
        log.error(cat("settings store ", path.string(), " cannot be used (", attempt.reason, "); moved it to ",
                      aside.string(), " and started with empty progress"));
        attempt = try_open(path, log, Access::ReadWrite);
        if (attempt.outcome != Outcome::Ok) {
            log.error(cat("cannot create settings store ", path.string(), " (", attempt.reason, ")", not_kept));
            return nullptr;
        }
    }

    auto store = std::make_unique<SqliteStore>(Key(), path, log, std::move(attempt.db));
    for (Entry& row : attempt.rows) store->load(std::move(row.key), std::move(row.value));
    return store;
}

std::string SqliteStore::write(std::string_view key, const Value& value) {
    sqlite3_stmt* s = db_->write;
    // A null pointer would bind SQL NULL, not an empty key.
    sqlite3_bind_text64(s, 1, key.data() ? key.data() : "", key.size(), SQLITE_STATIC, SQLITE_UTF8);
    const std::string_view type = to_string(type_of(value));
    sqlite3_bind_text64(s, 2, type.data(), type.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(s, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        if (std::isnan(*f))
            sqlite3_bind_null(s, 3);
        else
            sqlite3_bind_double(s, 3, static_cast<double>(*f));
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text64(s, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    const int rc = sqlite3_step(s);
    std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_->db);
    if (rc != SQLITE_DONE && error.empty()) error = sqlite3_errstr(rc);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return error;
}

bool SqliteStore::commit(std::string_view key, const Value& value) {
    if (read_only_) return true;  // said once, at open
    const std::string error = write(key, value);
    if (error.empty()) return true;
    log_.error(cat("settings store ", path_.string(), ": cannot write \"", key, "\" (", error,
                   "); it keeps its previous value"));
    return false;
}

bool SqliteStore::commit_all(const std::vector<Entry>& writes) {
    if (read_only_) return true;
    auto refuse = [&](std::string_view what, const std::string& error) {
        sqlite3_exec(db_->db, "ROLLBACK", nullptr, nullptr, nullptr);
        std::string keys;
        for (const Entry& w : writes) keys += cat(keys.empty() ? "" : ", ", '"', w.key, '"');
        log_.error(cat("settings store ", path_.string(), ": cannot write ", keys, " together (", what, ": ", error,
                       "); they keep their previous values"));
        return false;
    };
    // IMMEDIATE takes the write lock now, so no other writer can slip in between the statements.
    if (sqlite3_exec(db_->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return refuse("begin", sqlite3_errmsg(db_->db));
    for (const Entry& w : writes)
        if (std::string error = write(w.key, w.value); !error.empty()) return refuse(cat('"', w.key, '"'), error);
    if (sqlite3_exec(db_->db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return refuse("commit", sqlite3_errmsg(db_->db));
    return true;
}

std::unique_ptr<Store> open_store(const fs::path& path, services::Log& log) {
    if (auto file = SqliteStore::open(path, log)) return file;
    return std::make_unique<MemoryStore>();
}

}  // namespace store
