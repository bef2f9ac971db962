/*
 * Numbers each custom event, keeps it in memory and, while the output stream is open, appends it
 * as one line of JSON. A failed open or write leaves the stream closed, which turns later file
 * output off but not the record in memory. The queries look only at the events still in memory.
 */
#include "platform/services/analytics.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

namespace services {

namespace {

// The float's shortest spelling, so 1.2f is written 1.2 and not 1.2000000476837158.
nlohmann::json float_json(float f) {
    // JSON has no spelling for infinity or NaN, so both become null.
    if (!std::isfinite(f)) return nullptr;
    char text[32];
    // One byte is held back for the terminator that strtod needs. 1.2f becomes the text "1.2",
    // which is read back as the double 1.2.
    const auto end = std::to_chars(text, text + sizeof text - 1, f).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

nlohmann::json value_json(const Analytics::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return *i;
    if (const float* f = std::get_if<float>(&value)) return float_json(*f);
    return std::get<std::string>(value);
}

bool same_value(const Analytics::Value& a, const Analytics::Value& b) {
    if (std::holds_alternative<std::string>(a) || std::holds_alternative<std::string>(b)) return a == b;
    const auto number = [](const Analytics::Value& v) {
        const int* i = std::get_if<int>(&v);
        return i ? static_cast<double>(*i) : static_cast<double>(std::get<float>(v));
    };
    // Double holds each int and float exactly: 3 matches 3.0f, while 16777217 does not match
    // 16777216.0f, as it would if compared as floats.
    return number(a) == number(b);
}

}  // namespace

nlohmann::json as_json(const Analytics::Event& event) {
    // Starts as an object so that an event without parameters is written with {} and not null.
    nlohmann::json parameters = nlohmann::json::object();
    for (const auto& [key, value] : event.parameters) parameters[key] = value_json(value);
    return {{"seq", event.sequence}, {"name", event.name}, {"parameters", std::move(parameters)}};
}

Analytics::Analytics(Log& log) : log_(log) {}

Analytics::Analytics(Log& log, const std::filesystem::path& file) : log_(log), path_(file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    out_.open(file, std::ios::app);
    if (!out_)
        log_.error(cat("cannot open analytics file ", file.string(), " (",
                       ec ? ec.message() : std::string(std::strerror(errno)), "); events are kept in memory only"));
}

void Analytics::custom_event(std::string name, Parameters parameters) {
    // The number comes from sent_, not from the size of events_, so trimming the memory does not
    // disturb it.
    keep_record(events_, Event{++sent_, std::move(name), std::move(parameters)}, limit_);
    if (!out_.is_open()) return;
    // Text that is not UTF-8 is written with replacement characters rather than dropping the line.
    out_ << as_json(events_.back()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
    if (!out_) {
        log_.error(cat("cannot write analytics file ", path_.string(), "; events are kept in memory only"));
        // Closing makes the is_open test above stop later events, so the failure is logged once.
        out_.close();
    }
}

std::size_t Analytics::count_with(std::string_view key) const {
    std::size_t n = 0;
    for (const Event& e : events_)
        if (e.parameters.find(std::string(key)) != e.parameters.end()) ++n;
    return n;
}

bool Analytics::has_event(std::string_view key, const Value& value) const {
    for (const Event& e : events_) {
        const auto it = e.parameters.find(std::string(key));
        if (it != e.parameters.end() && same_value(it->second, value)) return true;
    }
    return false;
}

}  // namespace services
