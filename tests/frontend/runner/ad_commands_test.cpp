// The ad commands and a player's presses on a full-screen ad: steering the networks, the expectations
// on what is shown and asked, and the ad taking the keys and touches while it covers the game.

#include <sstream>

#include <gtest/gtest.h>

#include "ads/ad_fixture.h"
#include "frontend/input/ad_screen.h"
#include "frontend/runner/module_commands.h"
#include "frontend/runner/runner.h"

namespace {

using namespace testing_support;

// Runs ad scripts against a set of steered ad networks and checks the run's counts, its printed
// text and the game's log. SetUp starts the ad fixture first, because the runner is built on the
// engine that the fixture holds, and then adds the input and ad commands the scripts use. One
// runner and one engine serve a whole test, so a second script starts from the state the first one
// left. The text in out piles up too, as nothing clears it between runs.
struct AdCommands : ::testing::Test {
    AdFixture ads;
    std::ostringstream out;
    std::unique_ptr<frontend::Runner> runner;

    void SetUp() override {
        ads.start();
        runner = std::make_unique<frontend::Runner>(ads.f.engine(), out);
        frontend::add_input_commands(*runner);
        frontend::add_ad_commands(*runner);
    }
    frontend::RunResult run(std::string_view script) { return runner->run(script, "ads.busscript"); }
};

TEST_F(AdCommands, SteeringTheNetworksAndWhatIsShownAndAsked) {
    const auto result = run(R"(
expect-ad none
expect-banner none
expect-ad-requests admob interstitial 1
expect-ad-extra admob npa 1
expect-ad-extra tarvo gdpr.consent false
ad fill admob off interstitial
call KorrinAdsMediation.ShowInterstitialAd 1
expect-ad interstitial admob
wait 1.1
ad close
wait 0.3
call KorrinAdsMediation.ShowInterstitialAd 1
expect-ad interstitial tarvo
ad skip
ad close
wait 1.1
ad close
expect-ad none
ad latency admob 2
call KorrinAdsMediation.ShowBanner 0
wait 1
expect-banner none
wait 1.1
expect-banner admob
ad offline
call KorrinAdsMediation.LoadAds
wait 0.3
expect-ad-requests admob interstitial 3
expect-ad-requests tarvo interstitial 3
)");
    EXPECT_EQ(result.failed, 2) << out.str();  // the skip of an interstitial, the close before its count
    // Twelve expect lines hold, and the two closes made after a wait of 1.1 count as passed as
    // well: 12 + 2 = 14.
    EXPECT_EQ(result.passed, 14) << out.str();
    EXPECT_NE(out.str().find("ads.busscript:15: expected a rewarded ad to skip"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("ads.busscript:16: expected a full-screen ad with its close button, got the close button"),
              std::string::npos) << out.str();
    // Turning the fill off does not take back the interstitial already loaded, so admob still
    // shows once. The request after that fails, and tarvo serves the second show.
    EXPECT_TRUE(ads.logged("Admob Interstitial Ad fail to load"));
}

TEST_F(AdCommands, AWrongNameIsAScriptError) {
    for (const char* line : {"ad fill facebook on", "ad fill admob on video", "ad latency tarvo -1", "ad dance",
                             "expect-ad interstitial", "expect-ad-requests admob popup 1"}) {
        SCOPED_TRACE(line);
        // Exit code 2 is a script error, unlike a failed expectation, which gives 1.
        EXPECT_EQ(run(line).exit_code(), 2) << out.str();
    }
}

TEST_F(AdCommands, WhileAnAdCoversTheGameItTakesTheKeysAndTouches) {
    // Up is pressed before the ad and no line lets it go, so the check after the run sees what the
    // ad did to it. Esc leaves the rewarded ad up, and the touch closes it.
    const auto result = run(R"(
key Up down
call KorrinAdsMediation.ShowRewardedAd 0
expect-ad rewarded admob
key Escape down
key Escape up
frames 1
expect-ad rewarded admob
touch 1200 39 down
touch 1200 39 up
expect-ad none
)");
    EXPECT_EQ(result.failed, 0) << out.str();
    EXPECT_FALSE(ads.input.key(input::Key::Up)) << "the held key was let go when the ad came";
    ads.settle();
    EXPECT_TRUE(ads.logged("Admob Rewarded Video Closed"));

    // An interstitial: Esc closes it once its close button is up.
    const auto second = run(R"(
call KorrinAdsMediation.ShowInterstitialAd 0
key Escape down
key Escape up
expect-ad interstitial admob
wait 1.1
key Escape down
key Escape up
expect-ad none
)");
    EXPECT_EQ(second.failed, 0) << out.str();
}

TEST(AdScreen, BannersSitAtTheirPlaceScaledWithTheScreen) {
    // Expected boxes are measured from the top-left. At 1280x720 a 320 wide banner is centred at
    // (1280 - 320) / 2 = 480 and ends at the bottom, 720 - 50 = 670. At 2560x1440 sizes double, so
    // the right-hand one starts at 2560 - 640 = 1920.
    const struct {
        sdk::ScreenPlace place;
        float width;
        core::Vector2 screen;
        frontend::AdBox want;
    } cases[] = {
        {sdk::ScreenPlace::BottomCenter, 320, {1280, 720}, {480, 670, 320, 50}},
        {sdk::ScreenPlace::TopLeft, 320, {1280, 720}, {0, 0, 320, 50}},
        {sdk::ScreenPlace::TopRight, 320, {2560, 1440}, {1920, 0, 640, 100}},
        {sdk::ScreenPlace::BottomRight, 0, {1280, 720}, {0, 670, 1280, 50}},  // a smart banner spans the screen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.place));
        sdk::BannerLook look;
        look.place = c.place;
        look.width = c.width;
        const frontend::AdBox b = frontend::banner_box(look, c.screen);
        EXPECT_EQ(b.x, c.want.x);
        EXPECT_EQ(b.y, c.want.y);
        EXPECT_EQ(b.w, c.want.w);
        EXPECT_EQ(b.h, c.want.h);
    }
}

}  // namespace
