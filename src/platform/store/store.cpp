/*
 * Serves typed reads from memory and takes a write into cache_ only after the backend's commit
 * accepts it. While a transaction is open, writes gather in pending_, which lookups consult before
 * cache_. Nested Transaction objects share one counter and one abandoned flag on the store, and
 * the outermost commit hands the whole batch to commit_all. The path helpers at the end choose
 * where the progress file lives.
 */
#include "platform/store/store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace store {

std::string_view to_string(Type type) {
    switch (type) {
        case Type::Int: return "int";
        case Type::Float: return "float";
        case Type::String: return "string";
    }
    return "?";
}

Type type_of(const Value& value) { return static_cast<Type>(value.index()); }

// The pointer leads into one of the maps, so a later write or the end of the transaction can
// change or free its target; the getters copy at once.
const Value* Store::find(std::string_view key) const {
    if (open_transactions_ > 0)
        if (const auto it = pending_.find(key); it != pending_.end()) return &it->second;
    const auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second;
}

bool Store::has_key(std::string_view key) const { return find(key) != nullptr; }

int Store::get_int(std::string_view key) const {
    const Value* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : 0;
}

float Store::get_float(std::string_view key) const {
    const Value* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : 0.0f;
}

std::string Store::get_string(std::string_view key) const {
    const Value* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string();
}

void Store::set(std::string_view key, Value value) {
    if (open_transactions_ > 0) {
        pending_.insert_or_assign(std::string(key), std::move(value));
        return;
    }
    // commit sees the value by const reference, so it is still whole when take moves it.
    if (commit(key, value)) take(key, std::move(value));
}

void Store::take(std::string_view key, Value value) {
    const auto it = cache_.find(key);
    if (it != cache_.end())
        it->second = std::move(value);
    else
        cache_.emplace(std::string(key), std::move(value));
}

bool Store::commit_pending() {
    std::vector<Entry> writes;
    writes.reserve(pending_.size());
    for (auto& [key, value] : pending_) writes.push_back({key, std::move(value)});
    // Emptied before the backend is asked: a refused batch is gone, and reads fall back to cache_.
    pending_.clear();
    if (writes.empty()) return true;
    if (!commit_all(writes)) return false;
    for (Entry& w : writes) take(w.key, std::move(w.value));
    return true;
}

std::vector<Entry> Store::entries() const {
    std::map<std::string_view, const Value*> merged;
    for (const auto& [key, value] : cache_) merged[key] = &value;
    // Merged second so that pending writes win: coins 50 in cache_ and 20 in pending_ give one
    // entry, 20.
    for (const auto& [key, value] : pending_) merged[key] = &value;
    std::vector<Entry> out;
    out.reserve(merged.size());
    for (const auto& [key, value] : merged) out.push_back({std::string(key), *value});
    return out;
}

// outermost_ is decided before the counter rises: the first transaction sees 0, a joined one 1 or
// more.
Transaction::Transaction(Store& store) : store_(store), outermost_(store.open_transactions_ == 0) {
    if (outermost_) store_.abandoned_ = false;
    ++store_.open_transactions_;
}

Transaction::~Transaction() {
    if (done_) return;
    --store_.open_transactions_;
    if (outermost_)
        store_.pending_.clear();
    else
        store_.abandoned_ = true;
}

bool Transaction::commit() {
    if (done_) return false;
    // Set even if the commit then fails, so the destructor cannot lower the counter twice.
    done_ = true;
    --store_.open_transactions_;
    if (!outermost_) return true;
    if (store_.abandoned_) {
        store_.pending_.clear();
        return false;
    }
    return store_.commit_pending();
}

namespace {

std::filesystem::path home_folder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (a service, a bare environment): ask the password database.
    std::vector<char> buffer(16384);
    passwd pw{};
    passwd* found = nullptr;
    // A zero result with a null found means no such user. pw_dir points into buffer, and the
    // returned path copies it before buffer is freed.
    if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    std::error_code ec;
    return std::filesystem::current_path(ec);
}

}  // namespace

std::filesystem::path data_folder() {
    // A relative XDG_DATA_HOME is to be ignored, as the base-directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "busgame";
    return home_folder() / ".local" / "share" / "busgame";
}

std::filesystem::path default_path() { return data_folder() / "progress.db"; }

}  // namespace store
