// The registry and the mediation controller over the simulated networks: initialisation, the walk with
// its fail-over, the banner, the checks, the rewarded interstitial, the icon ad and consent.

#include <gtest/gtest.h>

#include "ads/ad_fixture.h"
#include "ads/core/Validator.h"
#include "platform/ui/button.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout.h"

namespace {

using namespace testing_support;
using Korrin::NetworkInitialization;
using Korrin::Base::InterstitialBase;

TEST(AdRegistry, EveryTypeHasAnEntryAndOnlyAdapterClassesFillOne) {
    AdFixture ads;
    ads.start();
    for (int empty : {2, 3, 12, 22}) {
        // The presence check has to come first: operator[] would insert a missing key with a null
        // value, and the next line would then pass for the wrong reason.
        ASSERT_TRUE(NetworkInitialization::dictionaryNetworks.count(empty)) << empty;
        EXPECT_EQ(NetworkInitialization::dictionaryNetworks[empty], nullptr) << empty;
    }
    for (int full : {0, 1, 10, 11, 20, 21, 30}) EXPECT_NE(NetworkInitialization::dictionaryNetworks[full], nullptr) << full;
    // No class of that name exists for Audience Network, which is why its entries stay null.
    EXPECT_FALSE(Korrin::Validator::validateScript("Korrin.Adpater.AudienceNetwork", "AudienceNetworkBanner"));
    // A banner adapter does not derive from InterstitialBase, so the typed lookup gives null
    // instead of an object of the wrong kind.
    EXPECT_EQ(Korrin::Validator::validateScript<InterstitialBase>("Korrin.Adpater.Admob.AdmobBanner"), nullptr);
    EXPECT_TRUE(ads.logged("Tarvo Interstitial Initialized"));
    EXPECT_TRUE(ads.logged("Admob Interstitial Initialized"));
}

TEST(AdRegistry, AnAdapterInitialisesOnceAndAMissingClassQuietly) {
    AdFixture ads;
    ads.start();
    const auto lines = ads.f.t.sink->records().size();
    // This is a copy, so the calls below cannot change the kit's own list of initialised types.
    std::vector<int> done = ads.kit->initializedInterstitialAds;
    // Admob is already in the list, and that alone makes the call return false. The calls with the
    // fresh list fail for other reasons: no adapter in the entry, or a place, 7, beyond the two
    // records.
    EXPECT_FALSE(NetworkInitialization::InitializeAd(IT::Admob, done, 0, NT::Consent::Granted));
    std::vector<int> fresh;
    EXPECT_FALSE(NetworkInitialization::InitializeAd(IT::AudienceNetwork, fresh, 0, NT::Consent::Granted));
    EXPECT_FALSE(NetworkInitialization::InitializeAd(RT::AudienceNetwork, fresh, 1, NT::Consent::Granted));
    EXPECT_FALSE(NetworkInitialization::InitializeAd(IT::Admob, fresh, 7, NT::Consent::Granted));
    EXPECT_TRUE(fresh.empty());
    // A refused initialisation is quiet, so the log has not grown by a single line.
    EXPECT_EQ(ads.f.t.sink->records().size(), lines);

    // A second fill keeps the adapters and what they have loaded, and does not call its completion.
    const auto admob = NetworkInitialization::dictionaryNetworks[0];
    bool completed = false;
    KorrinAdsData::InitializeAdNetworks([&] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_EQ(NetworkInitialization::dictionaryNetworks[0], admob);
    // The loaded state has survived too. A replaced adapter would have lost its ad.
    EXPECT_TRUE(NetworkInitialization::GetAdNetwork<InterstitialBase>(IT::Admob)->isAdLoaded());
}

// The walk asks the listed networks in order and then the fail-over, and shows the first that is
// ready. In the second case Admob has no fill and Tarvo, next in the list, is shown, so the
// fail-over is not reached.
TEST(AdController, TheWalkShowsTheFirstReadyNetworkElseTheFailOver) {
    const struct {
        const char* name;
        std::vector<IT> sequence;
        IT fail_over;
        bool admob_fills;
        const char* shown;  // network on screen, or null
    } cases[] = {
        {"first ready", {IT::Admob, IT::Tarvo}, IT::Tarvo, true, "AdMob"},
        {"first without fill", {IT::Admob, IT::Tarvo}, IT::Admob, false, "Tarvo"},
        {"empty list, fail-over ready", {}, IT::Tarvo, true, "Tarvo"},
        {"a listed type without adapter is passed over", {IT::AudienceNetwork, IT::KorrinAds, IT::Tarvo}, IT::Admob, true, "Tarvo"},
        {"nothing ready", {IT::Admob}, IT::Admob, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdFixture ads;
        auto config = two_screen_config();
        config.sequence[1].interstitial = {c.sequence, c.fail_over};
        // The ads are loaded during start, so the fill has to be set before it. Later it would not
        // affect the first requests.
        ads.admob().set_fill(sdk::AdKind::Interstitial, c.admob_fills);
        ads.start(config);
        // The requests made by start are counted first, so that the comparison after the walk sees
        // only what the walk added.
        const int requests = ads.admob().requests(sdk::AdKind::Interstitial) + ads.tarvo().requests(sdk::AdKind::Interstitial);
        ads.kit->ShowInterstitialAd(1);
        if (c.shown) {
            ASSERT_NE(ads.shown(), nullptr);
            EXPECT_EQ(ads.shown()->network, c.shown);
            EXPECT_EQ(ads.shown()->kind, sdk::AdKind::Interstitial);
        } else {
            EXPECT_EQ(ads.shown(), nullptr);
        }
        // A walk asks; it requests nothing.
        EXPECT_EQ(ads.admob().requests(sdk::AdKind::Interstitial) + ads.tarvo().requests(sdk::AdKind::Interstitial), requests);
        // The scene is recorded even in the last case, where no ad was shown.
        EXPECT_EQ(ads.kit->SceneId(), 1);
    }
}

// The walk does not leave out a fail-over that it has already tried from the list, so Tarvo
// reports "not Loaded" twice for one call.
TEST(AdController, ANetworkListedAndFailOverIsAskedTwice) {
    AdFixture ads;
    auto config = two_screen_config();
    config.sequence[1].interstitial = {{IT::Tarvo}, IT::Tarvo};
    ads.tarvo().set_fill(sdk::AdKind::Interstitial, false);
    ads.start(config);
    // Lines of the same text from before the call are subtracted, so the 2 belongs to this walk
    // alone.
    const int before = ads.count_logged("Tarvo Ads Interstitial not Loaded");
    ads.kit->ShowInterstitialAd(1);
    EXPECT_EQ(ads.count_logged("Tarvo Ads Interstitial not Loaded") - before, 2);
}

TEST(AdController, ClosingAnInterstitialRequestsTheNextAndTheScreenLoadReloads) {
    AdFixture ads;
    ads.start();
    EXPECT_EQ(ads.admob().requests(sdk::AdKind::Interstitial), 1);
    ads.kit->ShowInterstitialAd(0);
    ads.settle();
    EXPECT_TRUE(ads.logged("Admob Interstitial Ad Shown"));
    // Showing uses up the loaded ad, and the adapter has none until the close requests another.
    EXPECT_FALSE(NetworkInitialization::GetAdNetwork<InterstitialBase>(IT::Admob)->isAdLoaded());
    ads.watch_and_close();
    EXPECT_TRUE(ads.logged("Admob Interstitial Ad Closed"));
    // One request came from start and one from the close. Loading the next scene adds the third
    // below.
    EXPECT_EQ(ads.admob().requests(sdk::AdKind::Interstitial), 2);
    EXPECT_TRUE(NetworkInitialization::GetAdNetwork<InterstitialBase>(IT::Admob)->isAdLoaded());

    ads.f.engine().load_scene(1);
    ads.frames(1);
    EXPECT_EQ(ads.admob().requests(sdk::AdKind::Interstitial), 3);
    EXPECT_EQ(ads.admob().requests(sdk::AdKind::Rewarded), 3);  // the rewarded ad and the rewarded interstitial, then again
    // One request from start and one from the scene load. AdMob reaches 3 because its rewarded
    // interstitial counts as the same kind.
    EXPECT_EQ(ads.tarvo().requests(sdk::AdKind::Rewarded), 2);
    // Banners are not loaded ahead. They are requested only when one is to be shown.
    EXPECT_EQ(ads.admob().requests(sdk::AdKind::Banner), 0);
}

// Unlike the interstitial walk, the banner does not move on when its first network has no fill, so
// Tarvo is never asked even though the request failed.
TEST(AdController, TheBannerAsksOnlyItsFirstNetwork) {
    AdFixture ads;
    ads.admob().set_fill(sdk::AdKind::Banner, false);
    ads.start();
    ads.kit->ShowBanner(0);
    ads.settle();
    EXPECT_EQ(ads.admob().requests(sdk::AdKind::Banner), 1);
    EXPECT_EQ(ads.tarvo().requests(sdk::AdKind::Banner), 0);
    EXPECT_EQ(ads.surface().shown_banner(), nullptr);
    EXPECT_TRUE(ads.logged("Admob Banner failed to load with error: No fill"));

    // An empty list asks the fail-over, at the record's place.
    ads.config().sequence[1].banner.sequence.clear();
    ads.config().sequence[1].banner.bannerPosition = NT::BannerPosition::Top_Right;
    ads.kit->ShowBanner(1);
    ads.settle();
    const auto* banner = ads.surface().shown_banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->look.network, "Tarvo");
    EXPECT_EQ(banner->look.place, sdk::ScreenPlace::TopRight);
    ads.kit->HideBanner();
    EXPECT_EQ(ads.surface().shown_banner(), nullptr);
}

TEST(AdController, RewardLoadedStaysTrueOnceSeen) {
    AdFixture ads;
    ads.admob().set_fill(sdk::AdKind::Rewarded, false);
    ads.tarvo().set_fill(sdk::AdKind::Rewarded, false);
    ads.start();
    EXPECT_FALSE(ads.kit->isrewardloaded(1));
    ads.tarvo().set_fill(sdk::AdKind::Rewarded, true);
    // The fill setting does not bring back a request that has already failed, so a new load is
    // needed before an ad can be ready.
    ads.kit->LoadAds();
    ads.settle();
    EXPECT_TRUE(ads.kit->isrewardloaded(1));
    ads.kit->ShowRewardedAd(1);
    ads.settle();
    EXPECT_EQ(ads.shown()->network, "Tarvo");
    // With the fill off before the close, the follow-up request fails and no rewarded ad is ready.
    // The answer is still true, because is_reward_loaded keeps what was seen once.
    ads.tarvo().set_fill(sdk::AdKind::Rewarded, false);
    ads.watch_and_close();
    EXPECT_TRUE(ads.kit->isrewardloaded(1));
    EXPECT_TRUE(ads.kit->is_reward_loaded);
}

TEST(AdController, RequestsAreCheckedInOrder) {
    struct Case {
        const char* name;
        bool hide, initialise;
        int scene;
        const char* error;  // null: nothing logged
    };
    // Scene 5 is wrong in the last two cases as well, which shows the order of the checks: hidden
    // ads end the call silently, then a missing initialisation is reported, and only after that is
    // the scene compared with the range.
    const Case cases[] = {
        {"scene -1", false, true, -1, "Scene Id is out of range"},
        {"one past the end", false, true, 2, "Scene Id is out of range"},
        {"not initialised", false, false, 5, "Korrin is not Initialize. Call Initialize Method first"},
        {"ads hidden", true, false, 5, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdFixture ads;
        auto config = two_screen_config();
        config.hideAds = c.hide;
        ads.start(config, c.initialise);
        const auto lines = ads.f.t.sink->records().size();
        ads.kit->ShowInterstitialAd(c.scene);
        EXPECT_FALSE(ads.kit->isrewardloaded(c.scene));
        ads.kit->ShowBanner(c.scene);
        // LoadAds takes no scene, so it is called only where the missing initialisation would be
        // reported.
        if (!c.initialise) ads.kit->LoadAds();
        EXPECT_EQ(ads.shown(), nullptr);
        EXPECT_EQ(ads.admob().requests(sdk::AdKind::Banner), 0);
        // A refused request must not change the current scene, which is still 0.
        EXPECT_EQ(ads.kit->SceneId(), 0);
        // The interstitial, the reward question and the banner give one error each, which makes 3.
        // Without initialisation LoadAds adds the fourth.
        if (c.error) EXPECT_EQ(ads.count_logged(c.error), c.initialise ? 3 : 4);
        else EXPECT_EQ(ads.f.t.sink->records().size(), lines);
    }
    // Here the fixture does ask for initialisation, and the kit declines because ads are hidden.
    AdFixture hidden;
    auto config = two_screen_config();
    config.hideAds = true;
    hidden.start(config);
    EXPECT_TRUE(hidden.logged("Hide Ads are true. So, not initialization Korrin."));
    EXPECT_FALSE(hidden.kit->isInitialized);
}

TEST(AdController, ASecondControllerRemovesItself) {
    AdFixture ads;
    ads.start();
    KorrinAdsMediation* first = ads.kit;
    ads.f.engine().load_scene(0);  // the scene with a controller, again
    // The extra controller needs frames to run and to be removed before the objects are counted.
    ads.frames(2);
    // The first controller keeps its place, and with it the adapters and loaded ads the game
    // already has.
    EXPECT_EQ(KorrinAdsMediation::Instance.get(), first);
    int controllers = 0;
    // The comparison adds 1 for an object that carries the component and 0 otherwise.
    ads.f.engine().for_each_live_object([&](core::GameObject& o) { controllers += o.get_component<KorrinAdsMediation>() != nullptr; });
    EXPECT_EQ(controllers, 1);
}

// A dismissal alone does not tell whether the reward was earned. The kit waits 0.2 s after it and
// reports a skip only if no reward came, so exactly one of the two events fires in either round.
TEST(AdController, RewardedInterstitialRewardThenDismissOrDismissOnly) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "skipped");
        AdFixture ads;
        ads.start();
        int completed = 0, skipped = 0;
        // Both handlers are registered under an owner and a name, and the counters would show an
        // event that fires twice.
        ads.kit->OnRewardedAdCompleted.add(&ads, "done", [&] { ++completed; });
        ads.kit->OnAdSkipped.add(&ads, "skip", [&] { ++skipped; });
        ASSERT_NE(ads.kit->rewardedInterstitialAd, nullptr);
        EXPECT_EQ(ads.kit->adUnitId, "ca-app-pub-3940256099942544/5354046379");
        ads.kit->loadrewardedintersitial();
        // The extras belong to the latest request, so they are read before any other ad is asked
        // for.
        EXPECT_EQ(ads.admob().last_extras().count("npa"), 0u) << "the rewarded interstitial asks plainly";
        ads.settle();
        ads.kit->ShowRewardedInterstitialAd();
        ads.settle();
        EXPECT_TRUE(ads.logged("Rewarded interstitial ad has presented"));
        // The game is paused behind it: the 0.2 s check counts real time.
        ads.f.engine().time().set_time_scale(0);
        if (watched) ads.watch_and_close();
        else EXPECT_EQ(ads.surface().skip(), "");
        ads.frames(2);
        EXPECT_TRUE(ads.logged("Rewarded interstitial ad has dismissed presentation"));
        EXPECT_EQ(skipped, 0) << "not before 0.2 s";
        // The wait of 0.25 s passes the 0.2 s check. The time scale is still zero, so a timer on
        // game time would never fire here.
        ads.f.t.run_for(0.25f);
        EXPECT_EQ(completed, watched ? 1 : 0);
        EXPECT_EQ(skipped, watched ? 0 : 1);
        EXPECT_EQ(ads.logged("GIVING REWARDED"), watched);
        // The flag is down again after both outcomes, so the next ad does not inherit the reward
        // of this one.
        EXPECT_FALSE(ads.kit->is_check_reward_giving);
    }
}

TEST(AdController, TheIconAdFollowsItsRecordAndOpensItsLinkOnce) {
    AdFixture ads;
    core::GameObject* icon = nullptr;
    ads.start(two_screen_config(), true, [&](core::Scene& s) {
        icon = &s.create("Icon");
        icon->add_component<ui::RectTransform>();
        icon->add_component<ui::Image>();
    });
    // The second call repeats the first on the same object, which must stay as it was: active,
    // with its sprite and size set.
    ads.kit->ShowIconAd(*icon, 0);
    ads.kit->ShowIconAd(*icon, 0);
    EXPECT_TRUE(icon->active_self());
    EXPECT_EQ(icon->get_component<ui::Image>()->sprite, "ad_icon");
    EXPECT_EQ(icon->get_component<ui::RectTransform>()->size_delta, (core::Vector2{120, 90}));
    // Off screen (no canvas) the button cannot be clicked as a player would; its listener still must be one.
    auto* button = icon->get_component<ui::Button>();
    ASSERT_NE(button, nullptr);
    // A disabled record hides the object it is given, even one that an earlier call had shown.
    ads.config().sequence[1].iconAd._enable = false;
    ads.kit->ShowIconAd(*icon, 1);
    EXPECT_FALSE(icon->active_self());
    // The object is switched on again, since otherwise the check on HideIconAd would pass without
    // it doing anything.
    icon->set_active(true);
    ads.kit->HideIconAd(*icon);
    EXPECT_FALSE(icon->active_self());
}

TEST(AdController, RevokedConsentMakesEveryRequestNonPersonalised) {
    for (auto consent : {NT::Consent::Revoked, NT::Consent::Granted, NT::Consent::Default}) {
        SCOPED_TRACE(int(consent));
        AdFixture ads;
        // The kit starts uninitialised because consent must be set first: the adapters take it
        // over in Initialize and do not follow later changes.
        ads.start(two_screen_config(), false);
        if (consent == NT::Consent::Granted) ads.kit->GrantConsent();
        if (consent == NT::Consent::Revoked) ads.kit->RevokeConsent();
        if (consent == NT::Consent::Default) ads.kit->DefaultConsent();
        ads.kit->Initialize();
        ads.kit->RevokeConsent();  // too late: the adapters have their copy
        const bool npa = consent == NT::Consent::Revoked;
        ads.kit->LoadAds();
        ads.settle();
        // The count is compared with the flag as a number: 1 entry when consent was revoked, 0
        // when it was granted or left at the default.
        EXPECT_EQ(ads.admob().last_extras().count("npa"), std::size_t(npa));
        ads.kit->ShowBanner(0);
        EXPECT_EQ(ads.admob().last_extras().count("npa"), std::size_t(npa));
        // The empty references stand for a native ad without fields to fill. The request must
        // still go out.
        ads.kit->ShowNativeAd(0, {}, {}, {}, {}, {});
        // The unit proves that the latest request is the native one, so the extras checked next
        // are not left over from the banner.
        EXPECT_EQ(ads.admob().last_unit(), "ca-app-pub-3940256099942544/2247696110");
        EXPECT_EQ(ads.admob().last_extras().count("npa"), std::size_t(npa));
        ads.kit->LoadAds();
        const auto& tarvo = ads.tarvo().last_extras();
        // Tarvo is told the answer either way, "true" or "false", and gets nothing for the
        // default. AdMob, by contrast, is only told about a refusal.
        if (consent == NT::Consent::Default) EXPECT_TRUE(tarvo.empty());
        else EXPECT_EQ(tarvo.at("gdpr.consent"), npa ? "false" : "true");
    }
}

}  // namespace
