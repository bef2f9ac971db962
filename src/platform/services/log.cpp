/*
 * Turns log calls into records and writes them to the sinks, and formats the numbers for cat.
 * Log::write shortens an overlong text once, then gives the same record to each sink in the order
 * they were added. Each sink decides for itself what to keep.
 */
#include "platform/services/log.h"

#include <charconv>
#include <iostream>

namespace services {

namespace detail {

void append_integer(std::string& out, long long value) {
    // The longest 64-bit values take 20 characters, so to_chars has room. It writes no NUL; the
    // returned end pointer bounds the append.
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void append_integer(std::string& out, unsigned long long value) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void append_real(std::string& out, double value) {
    char digits[32];
    // Gives 3.14159 for 3.14159265 and 1e+06 for 1000000.
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6).ptr);
}

}  // namespace detail

std::string_view to_string(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return "error";
        case LogLevel::Warning: return "warning";
        case LogLevel::Info: return "info";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view text) {
    LogRecord record{level, std::string(text.substr(0, kMaxLine))};
    if (text.size() > kMaxLine) {
        // Not inside a UTF-8 character, so the file and the terminal still read it.
        std::size_t cut = record.text.size();
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        // The loop looked at the first byte left out and stepped back while it was a continuation
        // byte. A three-byte character starting at byte 1999 moves the cut from 2000 to 1999. The
        // note added next comes on top of the limit.
        record.text.resize(cut);
        record.text += cat("... (", text.size(), " bytes in all)");
    }
    for (const auto& sink : sinks_) sink->write(record);
}

void StderrSink::write(const LogRecord& record) {
    if (record.level == LogLevel::Info && !verbose_) return;
    if (!program_.empty()) std::cerr << program_ << ": ";
    std::cerr << to_string(record.level) << ": " << record.text << '\n';
}

std::shared_ptr<FileSink> FileSink::open(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    // A failure here is not reported by itself, as opening the file then fails too. A bare file
    // name has an empty parent path and still opens.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app);
    if (!out) {
        const std::string why = "cannot open log file " + path.string();
        if (error) *error = why;
        else std::cerr << "error: " << why << '\n';
        return nullptr;
    }
    return std::make_shared<FileSink>(std::move(out));
}

void FileSink::write(const LogRecord& record) {
    out_ << to_string(record.level) << ": " << record.text << '\n';
    out_.flush();
}

bool MemorySink::contains(std::string_view text) const {
    // A substring search within single records; text spread over two records is not found.
    for (const auto& r : records_)
        if (r.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace services
