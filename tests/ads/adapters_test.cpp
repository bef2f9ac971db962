// The adapters of the two networks: test units, rewarded completion and skip, readiness after a show,
// the second network's shared listener and its banner.

#include <gtest/gtest.h>

#include "ads/ad_fixture.h"
#include "ads/adapters/admob/AdmobRewarded.h"
#include "ads/adapters/tarvo/TarvoBanner.h"
#include "ads/adapters/tarvo/TarvoInterstitial.h"
#include "ads/adapters/tarvo/TarvoRewarded.h"

namespace {

using namespace testing_support;
using Korrin::NetworkInitialization;
using Korrin::Base::RewardedBase;

// Tallies how rewarded shows end, as the kit reports it. The callbacks hold this, so a Counts must
// not be copied or moved once it is watching.
struct Counts {
    int completed = 0, skipped = 0;
    void watch(KorrinAdsMediation& kit) {
        kit.OnRewardedAdCompleted.add(this, "done", [this] { ++completed; });
        kit.OnAdSkipped.add(this, "skip", [this] { ++skipped; });
    }
};

TEST(AdmobAdapters, TestModeUsesTestUnitsWhateverTheIds) {
    for (bool test : {true, false}) {
        SCOPED_TRACE(test);
        AdFixture ads;
        auto config = two_screen_config();
        config.TestMode = test;
        config.adIds.admobIds.Interstitial = "ca-app-pub-1/1";
        config.adIds.admobIds.RewardedVideo = "ca-app-pub-1/2";
        config.adIds.admobIds.Banner = "ca-app-pub-1/3";
        config.adIds.admobIds.Native = "ca-app-pub-1/4";
        config.sequence[0].interstitial = {{IT::Admob}, IT::Admob};
        // Started without initialise, so the fixture requests no ads of its own, and each
        // last_unit below belongs to the load or show just before it.
        ads.start(config, false);
        ads.kit->Initialize();
        NetworkInitialization::GetAdNetwork<Korrin::Base::InterstitialBase>(IT::Admob)->LoadAd();
        EXPECT_EQ(ads.admob().last_unit(), test ? "ca-app-pub-3940256099942544/1033173712" : "ca-app-pub-1/1");
        NetworkInitialization::GetAdNetwork<RewardedBase>(RT::Admob)->LoadAd();
        EXPECT_EQ(ads.admob().last_unit(), test ? "ca-app-pub-3940256099942544/5224354917" : "ca-app-pub-1/2");
        ads.kit->ShowBanner(0);
        EXPECT_EQ(ads.admob().last_unit(), test ? "ca-app-pub-3940256099942544/6300978111" : "ca-app-pub-1/3");
        // The native ad differs from the other three: its configured id is expected with test mode
        // on and off alike.
        ads.kit->ShowNativeAd(0, {}, {}, {}, {}, {});
        EXPECT_EQ(ads.admob().last_unit(), "ca-app-pub-1/4");
    }
}

TEST(AdmobAdapters, RewardedCompletesOnceOrSkipsAfterItsClose) {
    const struct {
        const char* name;
        bool watch, reward_after_close;
        int completed, skipped;
    } cases[] = {
        {"reward, then close", true, false, 1, 0},
        {"reward reported just after the close", true, true, 1, 0},
        {"closed before the reward", false, false, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = quick_networks();
        data.reward_after_close = c.reward_after_close;
        AdFixture ads(data);
        auto config = two_screen_config();
        // AdMob is both the sequence and the fail-over, so the show cannot pass to Tarvo.
        config.sequence[0].rewarded = {{RT::Admob}, RT::Admob};
        ads.start(config);
        Counts counts;
        counts.watch(*ads.kit);
        auto adapter = NetworkInitialization::GetAdNetwork<RewardedBase>(RT::Admob);
        ads.kit->ShowRewardedAd(0);
        ads.settle();
        ASSERT_NE(ads.shown(), nullptr);
        if (c.watch) {
            // 2.1 s outlasts the 2 s rewarded show set in quick_networks, so the ad has been
            // watched through when it is closed.
            ads.f.t.run_for(2.1f);
            EXPECT_EQ(ads.surface().close(), "");
        } else {
            EXPECT_EQ(ads.surface().skip(), "");
        }
        // Two frames after the close a skip must not have been reported yet; it is expected only
        // within the 0.3 s run further down. That wait is what lets a reward arriving just after
        // the close still count as a completion.
        ads.frames(2);
        EXPECT_EQ(counts.skipped, 0);
        // Closed without a reward, the adapter still says ready until the next ad arrives.
        EXPECT_EQ(adapter->isAdLoaded(), !c.watch);
        ads.f.t.run_for(0.3f);
        EXPECT_EQ(counts.completed, c.completed);
        EXPECT_EQ(counts.skipped, c.skipped);
    }
}

TEST(AdmobAdapters, ShowingWhenNotReadyDoesNothing) {
    AdFixture ads;
    // Set before start, because start already loads the first ads and waits for the answers.
    ads.admob().set_fill(std::nullopt, false);
    ads.start();
    // Called on the adapters themselves: the kit's configuration names Tarvo as fail-over, and an
    // ad from there would hide what AdMob does when it has none.
    NetworkInitialization::GetAdNetwork<Korrin::Base::InterstitialBase>(IT::Admob)->ShowAd();
    NetworkInitialization::GetAdNetwork<RewardedBase>(RT::Admob)->ShowAd();
    EXPECT_EQ(ads.shown(), nullptr);
    EXPECT_TRUE(ads.logged("Admob Interstitial Ad fail to load"));
    EXPECT_TRUE(ads.logged("Admob Rewarded Video fail to load"));
}

// One fixture goes through four shows in order: a skipped interstitial, a skipped rewarded ad, a
// rewarded show that fails and one watched to its end. Each stage starts from what the last one
// left, so they cannot be reordered. The event counts run on through the whole test (skipped
// reaches 1, then 2), while the request counts are read afresh before the stages that compare
// them.
TEST(TarvoAdapters, TheSharedListenerCrossesBetweenInterstitialAndRewarded) {
    AdFixture ads;
    auto config = two_screen_config();
    config.sequence[0].interstitial = {{IT::Tarvo}, IT::Tarvo};
    config.sequence[0].rewarded = {{RT::Tarvo}, RT::Tarvo};
    ads.start(config);
    Counts counts;
    counts.watch(*ads.kit);
    auto rewarded = NetworkInitialization::GetAdNetwork<RewardedBase>(RT::Tarvo);
    ASSERT_TRUE(rewarded->isAdLoaded());

    // A skipped interstitial also runs the rewarded adapter's skip path.
    int interstitial_loads = ads.tarvo().requests(sdk::AdKind::Interstitial);
    ads.kit->ShowInterstitialAd(0);
    // 1.1 s lies between the two interstitial times in quick_networks, 1 and 2: late enough for
    // the close to be accepted, too early for the ad to count as watched.
    ads.f.t.run_for(1.1f);
    ASSERT_EQ(ads.surface().close(), "");
    ads.settle();
    EXPECT_EQ(counts.skipped, 1);
    EXPECT_TRUE(ads.logged("TarvoAds Rewarded Ad Skipped"));
    EXPECT_TRUE(ads.logged("TarvoAds Interstitial Ad Skipped"));
    EXPECT_EQ(ads.tarvo().requests(sdk::AdKind::Interstitial), interstitial_loads + 1);
    EXPECT_TRUE(rewarded->isAdLoaded()) << "a finish of another placement changes nothing";

    // A skipped rewarded ad: the interstitial asks for its next ad; the rewarded one stays ready.
    interstitial_loads = ads.tarvo().requests(sdk::AdKind::Interstitial);
    int rewarded_loads = ads.tarvo().requests(sdk::AdKind::Rewarded);
    ads.kit->ShowRewardedAd(0);
    ads.settle();
    EXPECT_EQ(ads.surface().skip(), "");
    ads.settle();
    EXPECT_EQ(counts.skipped, 2);
    EXPECT_EQ(ads.tarvo().requests(sdk::AdKind::Interstitial), interstitial_loads + 1);
    // No new rewarded request follows the skip, which is why the next show finds nothing although
    // the adapter says ready.
    EXPECT_EQ(ads.tarvo().requests(sdk::AdKind::Rewarded), rewarded_loads);
    EXPECT_TRUE(rewarded->isAdLoaded());

    // Still "ready", but the network has no ad until the next load (a scene load does it): the show fails.
    ads.kit->ShowRewardedAd(0);
    ads.settle();
    EXPECT_EQ(ads.shown(), nullptr);
    EXPECT_TRUE(ads.logged("TarvoAds Rewarded Ad Failed to Complete"));
    // Gives the network a rewarded ad again; without it the last show would fail as the one before
    // did.
    ads.kit->LoadAds();
    ads.settle();

    // Watched to the end: the interstitial ignores it, the rewarded adapter completes and asks again.
    interstitial_loads = ads.tarvo().requests(sdk::AdKind::Interstitial);
    // Read after the reload has settled, so that its requests are not counted as the show's.
    rewarded_loads = ads.tarvo().requests(sdk::AdKind::Rewarded);
    ads.kit->ShowRewardedAd(0);
    ads.settle();
    // The helper also settles after the close, which gives the adapter time to ask for its next ad
    // before the requests are compared.
    ads.watch_and_close();
    EXPECT_EQ(counts.completed, 1);
    EXPECT_EQ(ads.tarvo().requests(sdk::AdKind::Interstitial), interstitial_loads);
    EXPECT_EQ(ads.tarvo().requests(sdk::AdKind::Rewarded), rewarded_loads + 1);
    EXPECT_TRUE(ads.logged("TarvoAds Rewarded Ad Completed"));
}

// two_screen_config names Tarvo as fail-over for interstitial, rewarded and banner, yet one
// initialize call and one log line are expected for them all. Test mode is on because that
// configuration sets it.
TEST(TarvoAdapters, TheSdkStartsOnceWithTheFirstAdapter) {
    AdFixture ads;
    ads.start();
    EXPECT_EQ(ads.networks->tarvo().initialize_calls(), 1);
    EXPECT_TRUE(ads.networks->tarvo().testMode());
    EXPECT_EQ(ads.count_logged("Tarvo Inilization with TestMode : "), 1);
}

TEST(TarvoAdapters, ABannerHiddenBeforeItLoadsStaysHidden) {
    AdFixture ads;
    auto config = two_screen_config();
    config.sequence[0].banner.sequence = {BT::Tarvo};
    ads.start(config);
    ads.kit->ShowBanner(0);
    // No frame runs between the show and this hide, so the 0.1 s answer is still to come. When it
    // arrives during settle, the loaded banner must not appear.
    ads.kit->HideBanner();
    ads.settle();
    EXPECT_EQ(ads.surface().shown_banner(), nullptr);
    // The earlier hide must not outlast this new request: asked for again, the banner has to come
    // up.
    ads.kit->ShowBanner(0);
    ads.settle();
    ASSERT_NE(ads.surface().shown_banner("Tarvo"), nullptr);
    EXPECT_TRUE(ads.logged("Showing Tarvo Ads Banner"));
    // Once the banner is up the hide works at once: no frame runs before the check.
    ads.kit->HideBanner();
    EXPECT_EQ(ads.surface().shown_banner(), nullptr);
}

}  // namespace
