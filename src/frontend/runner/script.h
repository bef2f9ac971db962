#pragma once
// The words of one script line.

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

// A fault of the script itself (unknown command, target or type, bad number, wrong arguments). The run
// stops at the line and exits 2.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptArg {
    std::string text;
    bool quoted = false;  // written in double quotes: always a text, never a number
};

struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<ScriptArg> args;
};

// The whole word as a number of that kind; false for anything else, trailing text included.
template <class N>
bool parse_number(std::string_view text, N& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Words are separated by blanks; a word in double quotes may hold blanks, \" and \\. Outside quotes,
// # starts a comment. Empty for a blank or comment line; throws ScriptError for an unclosed quote.
std::optional<ScriptLine> parse_line(std::string_view text, int number);

}  // namespace frontend
