#pragma once
// The settings store: typed values under case-sensitive keys that survive restarts.
// Reads never fail: an absent key, or one stored with another type, reads 0, 0.0 or "".
// Writing a key with another type replaces it; nothing is ever deleted.
// Writes that belong together (coins with the bus they paid for) are made inside a Transaction: they
// reach the file together or not at all.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace store {

// The order of the alternatives matches Type.
using Value = std::variant<int, float, std::string>;

enum class Type { Int, Float, String };

// "int", "float", "string": the names in dumps and in the file.
std::string_view to_string(Type type);
Type type_of(const Value& value);

struct Entry {
    std::string key;
    Value value;
    Type type() const { return type_of(value); }
};

class Transaction;

class Store {
public:
    virtual ~Store() = default;

    bool has_key(std::string_view key) const;
    int get_int(std::string_view key) const;
    float get_float(std::string_view key) const;
    std::string get_string(std::string_view key) const;

    // Each write is durable when it returns; a write the backend refuses keeps the previous value.
    // Inside a Transaction, writes wait for its commit; reads see them at once.
    void set_int(std::string_view key, int value) { set(key, Value(value)); }
    void set_float(std::string_view key, float value) { set(key, Value(value)); }
    void set_string(std::string_view key, std::string_view value) { set(key, Value(std::string(value))); }

    // Every entry, ordered by key, for the runner's dump.
    std::vector<Entry> entries() const;

    bool in_transaction() const { return open_transactions_ > 0; }

    // False when progress lives only in memory and is gone at exit.
    virtual bool persistent() const = 0;

protected:
    // For a backend filling the cache from what it loaded.
    void load(std::string key, Value value) { cache_.insert_or_assign(std::move(key), std::move(value)); }

private:
    friend class Transaction;

    void set(std::string_view key, Value value);
    const Value* find(std::string_view key) const;
    void take(std::string_view key, Value value);
    bool commit_pending();

    // Makes the write durable before the cache takes it; false (already logged) keeps the old value.
    virtual bool commit(std::string_view key, const Value& value) = 0;
    // Makes every write durable in one step, all of them or none; false (already logged) keeps them all
    // out. `writes` holds each key once.
    virtual bool commit_all(const std::vector<Entry>& writes) = 0;

    // Reads are served from here only, so they never touch the disk.
    std::map<std::string, Value, std::less<>> cache_;
    // The writes of the open transaction, waiting for its commit.
    std::map<std::string, Value, std::less<>> pending_;
    int open_transactions_ = 0;
    bool abandoned_ = false;  // a joined transaction ended without its commit
};

// Writes made on the store while this is open reach the file together when it commits, or none of
// them does: a transaction that ends without commit(), or whose commit the backend refuses, leaves the
// store and its file as they were before it opened. A transaction opened inside another joins it, and
// the outer one's commit writes both; a joined one that ends without its commit abandons the outer one.
//
//   store::Transaction purchase(store);
//   store.set_int("coins", coins - price);
//   store.set_int("bus_owned_3", 1);
//   if (!purchase.commit()) return;  // nothing was bought; the store said why in the log
class Transaction {
public:
    explicit Transaction(Store& store);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    // True once every write is durable (for a joined transaction: once it is handed to the outer one).
    bool commit();

private:
    Store& store_;
    bool outermost_;
    bool done_ = false;
};

// Same rules, nothing kept: for tests, --memory-store and a data folder that cannot be written.
class MemoryStore final : public Store {
public:
    bool persistent() const override { return false; }

private:
    bool commit(std::string_view, const Value&) override { return true; }
    bool commit_all(const std::vector<Entry>&) override { return true; }
};

// $XDG_DATA_HOME/busgame (when set and absolute), else ~/.local/share/busgame.
std::filesystem::path data_folder();
// data_folder()/progress.db
std::filesystem::path default_path();

}  // namespace store
