// Any text as the ad configuration ("Ad Sequence"): read and checked as the ad kit reads it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ads/config/AdSequence.h"
#include "fuzz_check.h"
#include "platform/core/json_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto document = core::parse_data_json(text, "Ad Sequence.json", error);
    if (!document) return fuzz::check_line(error), 0;
    if (!Korrin::SO::AdSequence::from_json(*document, "Ad Sequence.json", error)) fuzz::check_line(error);
    return 0;
}
