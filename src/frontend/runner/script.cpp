/*
 * Splits one script line into a command and its arguments in a single pass from left to right.
 * Quoted and bare words gather in one list, and at the end the first becomes the command and the
 * rest its arguments.
 */
#include "frontend/runner/script.h"

namespace frontend {

std::optional<ScriptLine> parse_line(std::string_view text, int number) {
    std::vector<ScriptArg> words;
    std::size_t i = 0;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < text.size()) {
        if (blank(text[i])) {
            ++i;
            continue;
        }
        // A # also ends a bare word below, so `wait 2#x` still gives the argument 2.
        if (text[i] == '#') break;
        ScriptArg word;
        if (text[i] == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                const char c = text[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash escapes only a quote or another backslash; before anything else it
                // stays in the text.
                if (c == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) {
                    word.text += text[i++];
                    continue;
                }
                word.text += c;
            }
            if (!closed) throw ScriptError("unclosed quote");
            if (i < text.size() && !blank(text[i]) && text[i] != '#')
                throw ScriptError("expected a blank after the closing quote");
        } else {
            while (i < text.size() && !blank(text[i]) && text[i] != '#') {
                if (text[i] == '"') throw ScriptError("a quote inside a word; quote the whole word");
                word.text += text[i++];
            }
        }
        // An empty pair of quotes is pushed too, so a script can pass an empty argument.
        words.push_back(std::move(word));
    }
    if (words.empty()) return std::nullopt;
    if (words.front().quoted) throw ScriptError("a command is never quoted");

    ScriptLine line;
    line.number = number;
    line.command = std::move(words.front().text);
    line.args.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
    return line;
}

}  // namespace frontend
