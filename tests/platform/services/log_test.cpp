#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/services/log.h"

namespace {

using services::Log;

TEST(Log, ALongLineIsCutAtACharacterAndSaysHowLongItWas) {
    struct Case {
        std::string text;
        std::string written;
    };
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
