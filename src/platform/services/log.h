#pragma once
// The game's log: errors, warnings and information lines, fanned out to sinks
// (stderr, a file in the data folder, memory for tests).

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/services/bounded.h"

namespace services {

enum class LogLevel { Error, Warning, Info };

std::string_view to_string(LogLevel level);

struct LogRecord {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogRecord& record) = 0;
};

class Log {
public:
    // A longer line is cut to this many bytes and says how long it was: a value quoted from a data file
    // or a script can be megabytes, and would be written on every load.
    static constexpr std::size_t kMaxLine = 2000;

    void error(std::string_view text) { write(LogLevel::Error, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void write(LogLevel level, std::string_view text);

    void add_sink(std::shared_ptr<LogSink> sink) { sinks_.push_back(std::move(sink)); }

private:
    std::vector<std::shared_ptr<LogSink>> sinks_;
};

// "error: text" on stderr, or "program: error: text" when a program name is given; information lines
// only when verbose.
class StderrSink final : public LogSink {
public:
    explicit StderrSink(bool verbose, std::string program = {}) : verbose_(verbose), program_(std::move(program)) {}
    void write(const LogRecord& record) override;

private:
    bool verbose_;
    std::string program_;
};

// Appends every line to a file, flushed per line so a crash loses nothing.
class FileSink final : public LogSink {
public:
    // Returns null when the file cannot be opened, and says why in `error` (on stderr when null).
    static std::shared_ptr<FileSink> open(const std::filesystem::path& path, std::string* error = nullptr);
    explicit FileSink(std::ofstream out) : out_(std::move(out)) {}
    void write(const LogRecord& record) override;

private:
    std::ofstream out_;
};

// Keeps every record, or with a limit the newest (see keep_record); tests and the runner's expect-log read it.
class MemorySink final : public LogSink {
public:
    explicit MemorySink(std::size_t limit = 0) : limit_(limit) {}
    void write(const LogRecord& record) override { keep_record(records_, record, limit_); }
    const std::vector<LogRecord>& records() const { return records_; }
    bool contains(std::string_view text) const;
    void clear() { records_.clear(); }

private:
    std::size_t limit_;
    std::vector<LogRecord> records_;
};

namespace detail {
void append_integer(std::string& out, long long value);
void append_integer(std::string& out, unsigned long long value);
void append_real(std::string& out, double value);  // six significant digits, as a stream writes it

template <class T>
void append_part(std::string& out, const T& part) {
    if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, const char*>) {
        if (part) out += part;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(part);
    } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char>) {
        out += char(part);
    } else if constexpr (std::is_same_v<T, bool>) {
        out += part ? '1' : '0';
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        append_integer(out, static_cast<long long>(part));
    } else if constexpr (std::is_integral_v<T>) {
        append_integer(out, static_cast<unsigned long long>(part));
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        append_real(out, part);
    } else {
        std::ostringstream stream;
        stream << part;
        out += stream.str();
    }
}
}  // namespace detail

// Builds a message from pieces, each written as a stream would write it: cat("level ", 3, " has no time").
template <class... Parts>
std::string cat(const Parts&... parts) {
    std::string out;
    (detail::append_part(out, parts), ...);
    return out;
}

}  // namespace services
