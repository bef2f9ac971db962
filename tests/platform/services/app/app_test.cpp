/*
 * Checks the application service against a recording opener and an in-memory log, so no browser is
 * started. Links go through open_url, which either passes them on unchanged as a single argument
 * or refuses them with one error line. Focus reports travel from the service through the engine to
 * the components of the loaded scene, children included. The remaining test reads back the
 * platform name, the editor flag, the quit request and the reachability, both with the default
 * settings and with settings given at construction.
 */
#include "platform/services/app/app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "support/test_engine.h"

namespace {

using services::App;
using services::Reachability;
using services::RecordingOpener;

// The members are built in the order they are declared, and the app takes the log, the engine and
// the opener from the ones above it, so it has to stay last.
struct AppFixture {
    testing_support::TestEngine t;
    RecordingOpener opener;
    App app{t.log, t.engine, opener};

    std::vector<services::LogRecord> errors() const {
        std::vector<services::LogRecord> out;
        // Keeps records of error level only, so a test that counts errors is not upset by lines of
        // another level.
        for (const auto& r : t.sink->records())
            if (r.level == services::LogLevel::Error) out.push_back(r);
        return out;
    }
};

TEST(OpenUrl, AllowedLinksReachTheOpenerByteForByteAsOneArgument) {
    const std::string links[] = {
        "https://play.example.com/store/apps/details?id=com.example.busgame",
        "http://example.com/privacy.html",
        "market://details?id=com.example.busgame",
        "market://search?q=pub:Example Studio",
        "HTTPS://EXAMPLE.COM/Upper",
        "https://example.com/?q=a b&c='d'\"e\"$(touch /tmp/owned);`id`|<>*~",
        "https://example.com/caf\xC3\xA9/%0A%00",
    };
    AppFixture f;
    for (const std::string& link : links) {
        SCOPED_TRACE(link);
        EXPECT_TRUE(f.app.open_url(link));
        // Guards the back() on the next line, which is undefined on an empty list.
        ASSERT_FALSE(f.opener.calls().empty());
        // The program and the link are two separate elements: spaces, quotes and $( ) in the link
        // are not split or expanded on the way.
        EXPECT_EQ(f.opener.calls().back(), (std::vector<std::string>{"xdg-open", link}));
    }
    // Together with the check inside the loop this shows one call for each link, with none
    // repeated.
    EXPECT_EQ(f.opener.calls().size(), std::size(links));
    EXPECT_TRUE(f.errors().empty());
}

TEST(OpenUrl, UnsafeLinksAreRefusedWithOneLogLine) {
    struct Case {
        // A std::string, since one link has a NUL inside it. That one is built with its length: 20
        // bytes up to the slash, the NUL and the 4 of "evil" make 25.
        std::string link;
        const char* reason;
    };
    const Case cases[] = {
        {"file:///etc/passwd", "the scheme \"file\" is not one of http, https, market"},
        {"FILE:///etc/passwd", "the scheme \"FILE\" is not one of"},
        {"javascript:alert(1)", "the scheme \"javascript\""},
        {"data:text/html,<script>alert(1)</script>", "the scheme \"data\""},
        {"ftp://example.com/", "the scheme \"ftp\""},
        {"intent://scan/#Intent;scheme=zxing;end", "the scheme \"intent\""},
        {"-https://example.com", "it starts with '-'"},
        {"--help", "it starts with '-'"},
        {"https://example.com/\nhttps://evil.example", "it contains a line break"},
        {"https://example.com/\r", "it contains a line break"},
        {std::string("https://example.com/\0evil", 25), "it contains a NUL byte"},
        {"https://example.com/\ttab", "it contains the control byte \\x09"},
        {"", "it is empty"},
        {" https://example.com", "it has no scheme"},
        {"example.com", "it has no scheme"},
        {"https:", "it has nothing after \"https://\""},
        {"https://", "it has nothing after \"https://\""},
        {"https:example.com", "it has nothing after \"https://\""},
    };
    for (const Case& c : cases) {
        // Some of the links hold control bytes, so the trace shows the printable form.
        SCOPED_TRACE(services::printable(c.link));
        AppFixture f;
        EXPECT_FALSE(f.app.open_url(c.link));
        EXPECT_TRUE(f.opener.calls().empty());
        // Counts all records, not just errors: a refusal writes exactly one line of any level.
        ASSERT_EQ(f.t.sink->records().size(), 1u);
        const std::string& line = f.t.sink->records()[0].text;
        EXPECT_EQ(f.t.sink->records()[0].level, services::LogLevel::Error);
        // rfind with position 0 can match only at the start, so this is a test for the prefix.
        EXPECT_EQ(line.rfind("app: refused to open link \"", 0), 0u) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        // The cast is needed where char is signed: a byte of 0x80 or more would be negative there
        // and fail the comparison although it is no control byte.
        for (char ch : line) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << "a raw control byte in the log: " << line;
    }
}

TEST(OpenUrl, AnOpenerThatFailsIsReportedOnce) {
    AppFixture f;
    f.opener.fail_with("cannot start xdg-open: No such file or directory");
    EXPECT_FALSE(f.app.open_url("https://example.com/"));
    ASSERT_EQ(f.errors().size(), 1u);
    EXPECT_EQ(f.errors()[0].text,
              "app: could not open link \"https://example.com/\": cannot start xdg-open: No such file or directory");
}

class FocusRecorder : public core::Component {
public:
    // Points at a vector owned by the test and has to be set before the first focus report,
    // because on_focus writes through it without a check.
    std::vector<bool>* seen = nullptr;
    void on_focus(bool has_focus) override { seen->push_back(has_focus); }
};

TEST(App, FocusReportsReachEveryComponentAndRepeatsAreDelivered) {
    AppFixture f;
    std::vector<bool> a, b;
    f.t.load([&](core::Scene& scene) {
        scene.create("A").add_component<FocusRecorder>().seen = &a;
        // The second recorder sits on a child object, so a report that stopped at the scene's top
        // level would leave b empty.
        scene.create("B").create_child("C").add_component<FocusRecorder>().seen = &b;
    });
    f.app.set_focus(true);  // the window system's first report at start-up
    f.app.set_focus(false);
    EXPECT_FALSE(f.app.has_focus());
    f.app.set_focus(true);
    EXPECT_TRUE(f.app.has_focus());
    EXPECT_EQ(a, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(b, a);
}

TEST(App, PlatformEditorQuitAndReachability) {
    AppFixture f;
    EXPECT_EQ(f.app.platform(), App::kLinux);
    EXPECT_NE(f.app.platform(), App::kAndroid);
    EXPECT_FALSE(f.app.is_editor());
    EXPECT_FALSE(f.app.quit_requested());
    f.app.quit();
    EXPECT_TRUE(f.app.quit_requested());

    EXPECT_EQ(f.app.reachability(), Reachability::ReachableViaLocalAreaNetwork);
    f.app.set_reachability(Reachability::NotReachable);
    EXPECT_EQ(f.app.reachability(), Reachability::NotReachable);
    EXPECT_EQ(services::reachability_from_name("none"), Reachability::NotReachable);
    EXPECT_EQ(services::reachability_from_name("mobile"), Reachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(services::reachability_from_name("ReachableViaLocalAreaNetwork"), Reachability::ReachableViaLocalAreaNetwork);
    // Not a known name, and the answer is an empty optional rather than some default network.
    EXPECT_EQ(services::reachability_from_name("wifi"), std::nullopt);

    // The same service built with explicit settings: platform name, editor flag and reachability,
    // in that order.
    RecordingOpener opener;
    App android(f.t.log, f.t.engine, opener, {std::string(App::kAndroid), true, Reachability::ReachableViaCarrierDataNetwork});
    EXPECT_EQ(android.platform(), "Android");
    EXPECT_TRUE(android.is_editor());
}

}  // namespace
