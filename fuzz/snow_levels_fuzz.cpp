// Any text as snow_levels.json: its levels and its tyres read and checked as the snow city reads them.
// Never a crash, every fault is one short line, and the tyres never grip more than dry ones.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "platform/core/json_text.h"
#include "scenes/level_data.h"
#include "scenes/snow_city_scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto document = core::parse_data_json(text, "snow_levels.json", error);
    if (!document) return fuzz::check_line(error), 0;
    const scenes::LevelSet set = scenes::check_levels(*document, "snow_levels.json", scenes::kLastSnowLevel);
    for (const auto& e : set.errors) fuzz::check_line(e);
    fuzz::check(set.levels.size() <= std::size_t(scenes::kLastSnowLevel), "more levels than the snow city holds");
    for (const auto& level : set.levels)
        fuzz::check(level.passengers.size() <= std::size_t(scenes::kMaxPassengers), "too many passengers kept");
    const scenes::SnowTyres tyres = scenes::check_snow_tyres(*document, "snow_levels.json");
    for (const auto& e : tyres.errors) fuzz::check_line(e);
    fuzz::check(tyres.grip > 0 && tyres.grip <= 1 && tyres.brakes > 0 && tyres.brakes <= 1,
                "tyres outside a share of the dry values");
    return 0;
}
