// Any text as the menu's files (menu.json and links.json): read and checked as the menu scene reads them.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "platform/core/json_text.h"
#include "scenes/menu_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto document = core::parse_data_json(text, "menu.json", error);
    if (!document) return fuzz::check_line(error), 0;
    for (const auto& e : scenes::check_links(*document, "links.json").errors) fuzz::check_line(e);
    const auto menu = scenes::check_menu(*document, "menu.json", [](const std::string&) { return 5; });
    for (const auto& e : menu.errors) fuzz::check_line(e);
    return 0;
}
