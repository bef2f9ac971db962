#pragma once
// Analytics: custom events with a name and named int, float or string values. Every event is kept in
// memory (tests, the runner's expect-event and dump) and, given a file, appended to it as one JSON line:
//   {"seq":1,"name":"GamePlay","parameters":{"M1_LevelWin":3}}
// The sequence number counts from 1 in each run.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/services/log.h"

namespace services {

class Analytics {
public:
    using Value = std::variant<int, float, std::string>;
    using Parameters = std::map<std::string, Value>;

    struct Event {
        std::uint64_t sequence;
        std::string name;
        Parameters parameters;
    };

    // Keeps events in memory only.
    explicit Analytics(Log& log);
    // Also appends each event to `file` (its folder is created); one that cannot be opened or written
    // is logged once and the events go on in memory.
    Analytics(Log& log, const std::filesystem::path& file);

    void custom_event(std::string name, Parameters parameters);
    // Keeps only about the newest `limit` events in memory (0: all, the default); the file keeps all.
    void set_memory_limit(std::size_t limit) { limit_ = limit; }

    const std::vector<Event>& events() const { return events_; }
    // How many events carry a parameter named `key`.
    std::size_t count_with(std::string_view key) const;
    // Whether an event carries `key` = `value`; an int and a float of the same number match.
    bool has_event(std::string_view key, const Value& value) const;

    bool writes_file() const { return out_.is_open(); }

private:
    Log& log_;
    std::filesystem::path path_;
    std::ofstream out_;
    std::vector<Event> events_;
    std::uint64_t sent_ = 0;
    std::size_t limit_ = 0;
};

// The event as it is written to the file.
nlohmann::json as_json(const Analytics::Event& event);

}  // namespace services
