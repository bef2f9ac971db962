// Splitting script lines into words.

#include "frontend/runner/script.h"

#include <gtest/gtest.h>

namespace {

using frontend::parse_line;

// Feeds parse_line a table of script lines and compares the command and arguments it returns with
// the words expected, then tries lines that hold no command and lines that must throw. Each
// expected word carries a quoted flag, so an empty pair of quotes still counts as an argument and
// is not lost.
struct Words {
    const char* line;
    std::vector<std::pair<std::string, bool>> words;  // command first; (text, quoted)
};

TEST(ScriptLine, SplitsWordsQuotesAndComments) {
    const Words cases[] = {
        {"frames 3", {{"frames", false}, {"3", false}}},
        {"  \tframes   3  \r", {{"frames", false}, {"3", false}}},
        {"set-string name \"Road Runner\"", {{"set-string", false}, {"name", false}, {"Road Runner", true}}},
        {"expect-text /A \"say \\\"hi\\\" \\\\ now\"", {{"expect-text", false}, {"/A", false}, {"say \"hi\" \\ now", true}}},
        {"set-string k \"\"", {{"set-string", false}, {"k", false}, {"", true}}},
        {"expect-log \"Level #3\" # a comment", {{"expect-log", false}, {"Level #3", true}}},
        {"frames 3# no blank needed", {{"frames", false}, {"3", false}}},
        {"print \"tag:Main Menu/Play Button\"", {{"print", false}, {"tag:Main Menu/Play Button", true}}},
        {"expect-string k a\\b", {{"expect-string", false}, {"k", false}, {"a\\b", false}}},
    };
    for (const Words& c : cases) {
        SCOPED_TRACE(c.line);
        const auto line = parse_line(c.line, 7);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->number, 7);
        // The command goes in with a fixed false, since a quoted command is refused, as the last
        // test shows.
        std::vector<std::pair<std::string, bool>> got{{line->command, false}};
        for (const auto& a : line->args) got.emplace_back(a.text, a.quoted);
        EXPECT_EQ(got, c.words);
    }
}

TEST(ScriptLine, BlankAndCommentLinesHoldNoCommand) {
    for (const char* text : {"", "   ", "# frames 3", "   # indented", "\r"}) EXPECT_FALSE(parse_line(text, 1)) << text;
}

TEST(ScriptLine, BadQuotingIsAScriptError) {
    // In order: a quote never closed, one opening inside a bare word, text right after a closing
    // quote, a quoted command.
    for (const char* text : {"expect-log \"never closed", "print a\"b\"", "print \"a\"b", "\"frames\" 3"})
        EXPECT_THROW(parse_line(text, 1), frontend::ScriptError) << text;
}

}  // namespace
