// Any text as parking.json: read and checked as the academy reads it. Never a crash, and every fault is
// one short line.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "platform/core/json_text.h"
#include "scenes/academy_parking_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto document = core::parse_data_json(text, "parking.json", error);
    if (!document) return fuzz::check_line(error), 0;
    const scenes::ParkingSet set = scenes::check_parking_levels(*document, "parking.json");
    for (const auto& e : set.errors) fuzz::check_line(e);
    fuzz::check(set.levels.size() <= std::size_t(scenes::kMaxLevel), "more levels than a file may hold");
    for (const auto& level : set.levels) {
        fuzz::check(level.stops.size() <= scenes::kMaxParkingStops, "too many stops kept");
        fuzz::check(level.time > 0, "a level kept without time");
    }
    return 0;
}
