// Any text as races.json: read and checked as the academy reads it, and each course kept laid out as its
// scene lays it. Never a crash, every fault is one short line, and a kept course is finite and bounded.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "platform/core/json_text.h"
#include "scenes/academy_race_data.h"
#include "scenes/race_track.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto document = core::parse_data_json(text, "races.json", error);
    if (!document) return fuzz::check_line(error), 0;
    const scenes::RaceSet set = scenes::check_races(*document, "races.json");
    for (const auto& e : set.errors) fuzz::check_line(e);
    fuzz::check(set.races.size() <= std::size_t(scenes::kLastRace), "more races than the academy holds");
    for (const auto& race : set.races) {
        fuzz::check(!race.track.empty() && race.track.size() <= scenes::kMaxPieces, "a course of too many pieces kept");
        const scenes::race::Track laid(race.start, race.track);
        fuzz::check(laid.length() <= scenes::kMaxCourseLength, "a course longer than the ground allows kept");
        for (const auto& p : laid.sample(20, 10))
            fuzz::check(std::isfinite(p.at.x) && std::isfinite(p.at.y) && std::isfinite(p.at.z) &&
                            std::abs(p.at.x) <= scenes::kGroundReach && std::abs(p.at.z) <= scenes::kGroundReach,
                        "a kept course leaves the ground");
    }
    return 0;
}
