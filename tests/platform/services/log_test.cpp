/*
 * Pins down how log text is put together and how long it may get. The first test compares cat with
 * an ordinary string stream, piece by piece and type by type; the second sends long lines through
 * a Log into a memory sink and reads back what was written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "platform/services/log.h"

namespace {

using services::Log;

// Messages name numbers and places as a stream writes them, so the lines read as they always have.
TEST(Log, CatWritesEachPieceAsAStreamWould) {
    auto streamed = [](const auto&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        return out.str();
    };
    const char* none = nullptr;
    const std::string text = "text";
    const float reals[] = {0.0f, -0.0f, 0.1f, 88.98305f, 1e-7f, 123456789.0f, -2.5e30f, 1.0f / 3.0f,
                           std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    for (float r : reals) {
        EXPECT_EQ(services::cat(r), streamed(r));
        // The factor moves the value off the floats, so the double path is tried with digits a
        // float could not hold.
        EXPECT_EQ(services::cat(double(r) * 1.0000001), streamed(double(r) * 1.0000001));
    }
    EXPECT_EQ(services::cat("level ", 3, ' ', -7L, ' ', std::size_t(-1), ' ', std::numeric_limits<long long>::min()),
              streamed("level ", 3, ' ', -7L, ' ', std::size_t(-1), ' ', std::numeric_limits<long long>::min()));
    // Compared with a literal because a null char pointer may not be streamed: cat writes nothing
    // for it. The booleans give 1 and 0, and the unsigned char comes out as a letter.
    EXPECT_EQ(services::cat(true, false, text, std::string_view("view"), none, static_cast<unsigned char>('u')),
              "10textviewu");
    EXPECT_EQ(services::cat(std::filesystem::path("/data/levels.json")), streamed(std::filesystem::path("/data/levels.json")));
}

TEST(Log, ALongLineIsCutAtACharacterAndSaysHowLongItWas) {
    struct Case {
        std::string text;
        std::string written;
    };
    // Exactly at the limit, which must pass uncut. The last case shows the limit is 2000: one byte
    // less plus a two-byte letter is 2001, and the whole letter is dropped.
    const std::string ok(Log::kMaxLine, 'x');
    const Case cases[] = {
        {ok, ok},
        {"field \"name\": " + std::string(10'000'000, 'x'),
         "field \"name\": " + std::string(Log::kMaxLine - 14, 'x') + "... (10000014 bytes in all)"},
        // "ë" is two bytes; the limit falls between them.
        {std::string(Log::kMaxLine - 1, 'x') + "\xc3\xab", std::string(Log::kMaxLine - 1, 'x') + "... (2001 bytes in all)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        Log log;
        auto sink = std::make_shared<services::MemorySink>();
        log.add_sink(sink);
        log.error(c.text);
        ASSERT_EQ(sink->records().size(), 1u);
        EXPECT_EQ(sink->records()[0].text, c.written);
    }
}

}  // namespace
