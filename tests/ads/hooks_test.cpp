// The game-side hooks: ads_starter's life and guards, KorrinAds' button and message, the revive panel,
// the native ad's container.

#include <gtest/gtest.h>

#include "ads/ad_fixture.h"
#include "ads/hooks/KorrinAds.h"
#include "ads/hooks/NativeAd.h"
#include "ads/hooks/Rectangularbanner.h"
#include "ads/hooks/ads_starter.h"
#include "ads/hooks/riveve_ads.h"
#include "platform/ui/button.h"
#include "platform/ui/graphics.h"

namespace {

using namespace testing_support;

TEST(AdsStarter, StartsTheKitWithConsentRevokedAndOutlivesSceneLoads) {
    AdFixture ads;
    // Passing false leaves the kit uninitialised, so that the starter is the one to initialise it.
    ads.start(two_screen_config(), false, [](core::Scene& s) { s.create("ads_starter").add_component<ads_starter>(); });
    ads_starter* first = ads_starter::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(ads.kit->isInitialized);
    // The starter works after a short delay and not in its first frame, which is why the kit is
    // still idle just above and running after this quarter second.
    ads.f.t.run_for(0.25f);
    EXPECT_TRUE(ads.kit->isInitialized);
    EXPECT_EQ(ads.config().consent, NT::Consent::Revoked);
    EXPECT_EQ(ads.admob().requests(sdk::AdKind::Interstitial), 1);  // its own LoadAds
    ads.settle();
    // The starter revokes consent before it initialises the kit, and the request shows it: AdMob
    // receives npa set to "1".
    EXPECT_EQ(ads.admob().last_extras().at("npa"), "1");

    ads.f.engine().load_scene(1);
    ads.frames(1);
    EXPECT_EQ(ads_starter::instance.get(), first);
    // The start-up scene again: a second starter takes over and starts again, and the kit stays as it was.
    ads.f.engine().load_scene(0);
    ads.frames(1);
    EXPECT_NE(ads_starter::instance.get(), first);
    ads.f.t.run_for(0.25f);
    // Eleven is the number of known types: four interstitial (0 to 3), three rewarded (10 to 12),
    // three banner (20 to 22) and one native (30). A second start must add none.
    EXPECT_EQ(Korrin::NetworkInitialization::dictionaryNetworks.size(), 11u);
    // Only the Admob and Tarvo interstitial adapters can initialise. More than two entries would
    // mean that the second starter had initialised one of them again.
    EXPECT_EQ(ads.kit->initializedInterstitialAds.size(), 2u);
}

TEST(AdsStarter, TheLockStopsEveryCall) {
    AdFixture ads;
    ads.start(two_screen_config(), true, [](core::Scene& s) { s.create("ads_starter").add_component<ads_starter>(); });
    ads.f.t.run_for(0.25f);
    // The lock lives in the store and is read at the time of the call, so changing the value takes
    // effect without restarting anything.
    ads.f.store.set_int("adslock", 1);
    ads_starter::instance->show_banner(0);
    ads_starter::instance->show_intersitial(0);
    ads.settle();
    EXPECT_EQ(ads.admob().requests(sdk::AdKind::Banner), 0);
    EXPECT_EQ(ads.shown(), nullptr);

    ads.f.store.set_int("adslock", 0);
    // No banner is up yet, because the locked call requested none. Hiding here must not keep the
    // next show from working.
    ads_starter::instance->hide_banner();
    ads_starter::instance->show_banner(0);
    ads.settle();
    ASSERT_NE(ads.surface().shown_banner("AdMob"), nullptr);
    // The value 2 locks just as 1 does, and the lock covers hiding too, so the banner already on
    // screen stays there.
    ads.f.store.set_int("adslock", 2);
    ads_starter::instance->hide_banner();
    EXPECT_NE(ads.surface().shown_banner("AdMob"), nullptr);
}

TEST(AdsStarter, OneRecordMakesEveryInGameRequestOutOfRange) {
    AdFixture ads;
    auto config = two_screen_config();
    // With one record left, scene 0 is the only valid id. The banner and the interstitial asked
    // for scene 1 then log one error each, which makes the two counted below.
    config.sequence.resize(1);
    ads.start(config, true, [](core::Scene& s) { s.create("ads_starter").add_component<ads_starter>(); });
    ads_starter::instance->show_banner(0);
    EXPECT_FALSE(ads.logged("Scene Id is out of range"));
    ads_starter::instance->show_banner(1);
    ads_starter::instance->show_intersitial(1);
    EXPECT_EQ(ads.count_logged("Scene Id is out of range"), 2);
}

// Builds the objects a rewarded screen needs and keeps plain pointers to them for the test. The
// scene owns the objects, so the pointers are good only while that scene is loaded.
struct RewardedScreen {
    KorrinAds* ads = nullptr;
    ui::Text* message = nullptr;
    ui::Button* button = nullptr;

    void build(core::Scene& s) {
        auto& o = s.create("Rewarded");
        ads = &o.add_component<KorrinAds>();
        message = &o.create_child("Message").add_component<ui::Text>();
        button = &o.create_child("Button").add_component<ui::Button>();
        ads->rewardedText = core::Ref<ui::Text>(message);
        ads->indextxt = core::Ref<ui::Text>(&o.create_child("Index").add_component<ui::Text>());
        ads->rewrdbtn = core::Ref<ui::Button>(button);
        // The hook shows ads for this scene number, and the tests below depend on it being 1.
        ads->index = 1;
    }
};

TEST(KorrinAdsHook, ShowRewardedUsesItsOwnIndexAndOnePressGivesOneMessage) {
    AdFixture ads;
    auto config = two_screen_config();
    config.sequence[1].rewarded = {{RT::Tarvo}, RT::Tarvo};  // scene 1 shows Tarvo, scene 0 AdMob
    RewardedScreen screen;
    ads.start(config, true, [&](core::Scene& s) { screen.build(s); });
    ads.f.t.run_for(0.25f);
    // Scene 5 does not exist in a configuration of two records. The call succeeds because the hook
    // ignores its argument and uses its own index, 1, which the Tarvo ad and SceneId confirm.
    screen.ads->ShowRewarded(5);
    ads.settle();
    EXPECT_EQ(ads.kit->SceneId(), 1);
    ASSERT_NE(ads.shown(), nullptr);
    EXPECT_EQ(ads.shown()->network, "Tarvo");
    ads.watch_and_close();
    EXPECT_EQ(screen.message->text, KorrinAds::kCompletedText);
    // The handler is registered under its owner and a name, and it takes itself off after a
    // completion. If it stayed, a second press would give two messages.
    EXPECT_EQ(ads.kit->OnRewardedAdCompleted.count(screen.ads, "OnRewardedCompleted"), 0u);
    // The message clears itself after about two seconds, so the wait goes slightly beyond that.
    ads.f.t.run_for(2.1f);
    EXPECT_EQ(screen.message->text, "");

    // A skip shows nothing, and the handler waits for a later completion.
    screen.ads->ShowRewarded(0);
    ads.settle();
    ASSERT_NE(ads.shown(), nullptr);
    EXPECT_EQ(ads.surface().skip(), "");
    ads.settle();
    EXPECT_EQ(screen.message->text, "");
    // A skip is no completion, so the handler is still registered, and only once.
    EXPECT_EQ(ads.kit->OnRewardedAdCompleted.count(screen.ads, "OnRewardedCompleted"), 1u);
}

TEST(KorrinAdsHook, TheButtonFollowsReadinessOrTheConnection) {
    AdFixture ads;
    // Neither network may fill a rewarded ad at first, so the button can depend on nothing but the
    // connection.
    ads.admob().set_fill(sdk::AdKind::Rewarded, false);
    ads.tarvo().set_fill(sdk::AdKind::Rewarded, false);
    RewardedScreen screen;
    ads.start(two_screen_config(), false, [&](core::Scene& s) { screen.build(s); });
    ads.f.t.run_for(0.25f);
    EXPECT_TRUE(ads.kit->isInitialized);
    ads.frames(1);
    EXPECT_TRUE(screen.button->interactable) << "online, before any ad is ready";
    ads.app.set_reachability(services::Reachability::NotReachable);
    // The hook updates the button as frames run, so a change of connection needs a frame before it
    // can be seen.
    ads.frames(1);
    EXPECT_FALSE(screen.button->interactable);
    ads.app.set_reachability(services::Reachability::ReachableViaCarrierDataNetwork);
    // The fill setting affects later requests only, hence the LoadAds that follows. The connection
    // is back by then and is cut again after the ad has arrived.
    ads.tarvo().set_fill(sdk::AdKind::Rewarded, true);
    ads.kit->LoadAds();
    ads.settle();
    ads.app.set_reachability(services::Reachability::NotReachable);
    ads.frames(1);
    // Offline the button would be off, as seen above, so only the ready ad can keep it on.
    EXPECT_TRUE(screen.button->interactable) << "a rewarded ad has been ready";
}

TEST(ReviveHook, ReviveLeavesTheGameRunningWithTheInGamePanel) {
    AdFixture ads;
    riveve_ads* revive = nullptr;
    core::GameObject *hud = nullptr, *fail = nullptr;
    ads.start(two_screen_config(), false, [&](core::Scene& s) {
        hud = &s.create("HUD");
        fail = &s.create("Fail");
        revive = &s.create("Revive").add_component<riveve_ads>();
        revive->ingame_panel = core::Ref<core::GameObject>(hud);
        revive->fail_panel = core::Ref<core::GameObject>(fail);
    });
    // The hook hides both panels by itself once the scene runs. Until then they are active.
    ads.frames(1);
    EXPECT_FALSE(hud->active_self());
    EXPECT_FALSE(fail->active_self());
    // A scale of zero stands for the game paused on the fail screen. Reviving has to set it back
    // to 1, or the game would stay frozen behind the in-game panel.
    ads.f.engine().time().set_time_scale(0);
    revive->revive_again();
    EXPECT_EQ(ads.f.engine().time().time_scale(), 1.0f);
    EXPECT_TRUE(hud->active_self());
    EXPECT_FALSE(revive->game_object().active_self());
}

TEST(NativeAdHook, TheContainerShowsOnceTheAdHasFilledIt) {
    AdFixture ads;
    NativeAd* native = nullptr;
    core::GameObject* panel = nullptr;
    ads.start(two_screen_config(), true, [&](core::Scene& s) {
        panel = &s.create("Panel");
        // The panel is switched off before the component is added, so that the hook does not ask
        // for an ad until its references and SequenceID are set.
        panel->set_active(false);
        native = &panel->add_component<NativeAd>();
        auto& box = panel->create_child("Box");
        native->RegisterObject = core::Ref<core::GameObject>(box);
        native->adIcon = core::Ref<ui::RawImage>(&box.create_child("Icon").add_component<ui::RawImage>());
        native->adChoices = core::Ref<ui::RawImage>(&box.create_child("Choices").add_component<ui::RawImage>());
        native->adHeadline = core::Ref<ui::Text>(&box.create_child("Headline").add_component<ui::Text>());
        native->adCallToAction = core::Ref<ui::Text>(&box.create_child("Action").add_component<ui::Text>());
        native->SequenceID = 1;
    });
    // Activating the panel is what starts the request, and settle then delivers the ad that fills
    // the fields.
    panel->set_active(true);
    EXPECT_FALSE(native->RegisterObject->active_self()) << "hidden until the ad arrives";
    ads.settle();
    EXPECT_TRUE(native->RegisterObject->active_self());
    EXPECT_EQ(native->adIcon->texture, "native_icon");
    EXPECT_EQ(native->adHeadline->text, "Test Ad: Harbour Tycoon");
    EXPECT_EQ(native->adCallToAction->text, "Install");
    EXPECT_TRUE(ads.logged("Admob Native Ad Impression"));
    panel->set_active(false);
    // This reads the container's own flag, not its visibility through the parent, so the hook must
    // have switched it off itself.
    EXPECT_FALSE(native->RegisterObject->active_self());
    EXPECT_TRUE(ads.logged("Hiding Admob Native Ad"));
}

TEST(RectangularbannerHook, AMediumRectangleWhileItsObjectIsActive) {
    AdFixture ads;
    core::GameObject* holder = nullptr;
    ads.start(two_screen_config(), true, [&](core::Scene& s) {
        holder = &s.create("Rect");
        // The object is inactive while the component is added, so the banner is requested at the
        // activation below and not during the scene's construction.
        holder->set_active(false);
        holder->add_component<Rectangularbanner>();
    });
    holder->set_active(true);
    ads.settle();
    const auto* banner = ads.surface().shown_banner("AdMob");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->look.width, 300);
    EXPECT_EQ(banner->look.height, 250);
    EXPECT_TRUE(ads.logged("Rectangular banner load and show"));
    // This request goes out without extras, so it has no npa entry either.
    EXPECT_TRUE(ads.admob().last_extras().empty());
    holder->set_active(false);
    // Without a network name the question covers them all, so no other banner may have taken the
    // place of this one.
    EXPECT_EQ(ads.surface().shown_banner(), nullptr);
}

}  // namespace
