// Any text as the simulated ad networks' file: read and checked as the networks read it.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/core/json_text.h"
#include "platform/sdk/simulation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto document = core::parse_data_json(text, "ad_simulation.json", error);
    if (!document) return fuzz::check_line(error), 0;
    std::vector<std::string> errors;
    sdk::check_simulation(*document, "ad_simulation.json", errors);
    for (const auto& e : errors) fuzz::check_line(e);
    return 0;
}
