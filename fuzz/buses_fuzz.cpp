// Any text as buses.json: read and checked as the bus kit reads it, tuning included.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "platform/core/json_text.h"
#include "scenes/level_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto document = core::parse_data_json(text, "buses.json", error);
    if (!document) return fuzz::check_line(error), 0;
    const scenes::BusSet set = scenes::check_buses(*document, "buses.json");
    for (const auto& e : set.errors) fuzz::check_line(e);
    fuzz::check(set.buses.size() <= std::size_t(scenes::kMaxBuses), "more buses than a file may hold");
    return 0;
}
