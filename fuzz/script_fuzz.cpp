// Any text as a runner script: every line split into words as the runner splits it, and its numbers
// read. A fault of the script is a ScriptError, never a crash.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frontend/runner/script.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view script(reinterpret_cast<const char*>(data), size);
    for (int number = 1; !script.empty(); ++number) {
        const auto end = script.find('\n');
        const std::string_view text = script.substr(0, end);
        script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
        try {
            const auto line = frontend::parse_line(text, number);
            if (!line) continue;
            fuzz::check(!line->command.empty(), "an empty command");
            fuzz::check(line->command.size() <= text.size(), "a command longer than its line");
            for (const auto& arg : line->args) {
                int i = 0;
                float f = 0;
                (void)frontend::parse_number(arg.text, i);
                (void)frontend::parse_number(arg.text, f);
            }
        } catch (const frontend::ScriptError& e) {
            fuzz::check_line(e.what());
        }
    }
    return 0;
}
