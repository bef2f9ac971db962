// Data files as the game reads them: whatever the text holds, the reader gives a document or one error
// line naming the file and the field, and quoting a value never serialises more than it shows.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/json_text.h"

namespace {

using core::parse_data_json;
using core::quote_json;
using nlohmann::json;

std::string nested(int depth, const std::string& inside = "1") {
    return std::string(std::size_t(depth), '[') + inside + std::string(std::size_t(depth), ']');
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

TEST(DataJson, EveryFaultOfTheTextIsOneErrorLineNamingTheField) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {R"({"levels": [{"level": 1}, {"level": 2, "time": 1e400}]})",
         "levels.json: field \"levels[1].time\": expected a number within +-1e308, got 1e400"},
        {R"({"buses": [{"tuning": {"mass": -1e999}}]})",
         "levels.json: field \"buses[0].tuning.mass\": expected a number within +-1e308, got -1e999"},
        {"[" + std::string(400, '9') + "]",
         "levels.json: field \"[0]\": expected a number within +-1e308, got " + std::string(37, '9') + "..."},
        {R"({"levels": [{"level": 1,}]})",
         "levels.json: not valid JSON in field \"levels[0].level\": parse error at line 1, column 25: syntax error "
         "while parsing object key - unexpected '}'; expected string literal"},
        {"", "levels.json: not valid JSON: parse error at line 1, column 1: syntax error while parsing value - "
             "unexpected end of input; expected '[', '{', or a literal"},
        {nested(100000),
         "levels.json: field \"" + repeated("[0]", 32) + "\": expected at most 32 levels of nesting, got more"},
        {R"({"a": {"b": )" + nested(40) + "}}",
         "levels.json: field \"a.b" + repeated("[0]", 30) + "\": expected at most 32 levels of nesting, got more"},
        {"{\"" + std::string(100000, 'k') + "\": 1e400}",
         "levels.json: field \"" + std::string(37, 'k') + "...\": expected a number within +-1e308, got 1e400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        std::string error;
        EXPECT_FALSE(parse_data_json(c.text, "levels.json", error));
        EXPECT_EQ(error, c.error);
    }
    // Whatever the text, the line stays short: the library quotes what it read last (an unclosed string or
    // comment is the rest of the file), and a path of long keys is cut in its middle.
    const std::string deep_keys = repeated("{\"" + std::string(50, 'k') + "\": ", 30) + "1e400";
    for (const std::string& text : {"{\"levels\": \"" + std::string(100000, 'a'), "[/*" + std::string(100000, 'a'), deep_keys}) {
        std::string error;
        EXPECT_FALSE(parse_data_json(text, "levels.json", error));
        EXPECT_TRUE(error.starts_with("levels.json: ")) << error;
        EXPECT_LE(error.size(), 300u) << error;
    }
}

TEST(DataJson, AGoodDocumentReadsAsTheLibraryReadsIt) {
    const std::string texts[] = {
        R"({"levels": [{"level": 1, "at": [2.5, -140], "name": "Zo\u00eb"}], "n": 18446744073709551615, "b": [true, null]})",
        "// the game's files may hold comments\n{\"a\": 1, /* here too */ \"a\": 2}",
        nested(core::kMaxDataDepth),
        "3",
        "{}",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        std::string error;
        const auto document = parse_data_json(text, "data.json", error);
        ASSERT_TRUE(document) << error;
        EXPECT_EQ(*document, json::parse(text, nullptr, true, /*ignore_comments=*/true));
        EXPECT_TRUE(error.empty());
    }
}

TEST(DataJson, QuotingShowsAShortPrefixOfAnyValue) {
    struct Case {
        json value;
        std::string shown;
    };
    const Case cases[] = {
        {json::parse(R"({"a":[1,2.5,"x",null,true]})"), R"({"a":[1,2.5,"x",null,true]})"},
        {json(std::string(10'000'000, 'x')), '"' + std::string(36, 'x') + "..."},
        {json::parse(R"([{"name": "City Bus", "tuning": {"mass": 9000, "drive": "rear"}}])"),
         R"([{"name":"City Bus","tuning":{"drive"...)"},
        // Cut before a two-byte character rather than through it.
        {json(std::string(35, 'x') + "\xc3\xab\xc3\xab\xc3\xab"), '"' + std::string(35, 'x') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(quote_json(c.value, 40), c.shown);
    }
    // Deeper than any parse lets through, as a loader could build it: shown without walking it all.
    json deep = json::array();
    json* inner = &deep;
    for (int i = 0; i < 100000; ++i) inner = &inner->emplace_back(json::array());
    EXPECT_EQ(quote_json(deep, 40), std::string(37, '[') + "...");
}

}  // namespace
