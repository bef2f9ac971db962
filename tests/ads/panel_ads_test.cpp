// The in-game panels' ads: the banner when the panels come up, an interstitial on pause, on the first
// failure of a scene only, and on next.

#include <gtest/gtest.h>

#include "ads/ad_fixture.h"
#include "ads/hooks/ads_starter.h"

namespace {

using namespace testing_support;

struct PanelAds : ::testing::Test {
    AdFixture ads;
    ingamegui* gui = nullptr;

    // Scene 0 starts the kit as the start-up scene does; scene 1 is a level's panels.
    void SetUp() override {
        AdSequence::instance = std::make_shared<AdSequence>(two_screen_config());
        ads.f.t.load({{"Start", [](core::Scene& s) {
                           s.create("KorrinAdsMediation").add_component<KorrinAdsMediation>();
                           s.create("ads_starter").add_component<ads_starter>();
                       }},
                      {"Level", [this](core::Scene& s) {
                           auto& panels = s.create("Panels");
                           gui = &panels.add_component<ingamegui>();
                           gui->fail_panel = panel(panels, "Fail", false);
                           gui->pause_panel = panel(panels, "Pause", false);
                           gui->loading_panel = panel(panels, "Loading", false);
                       }}});
        ads.settle();
        ASSERT_TRUE(KorrinAdsMediation::Instance && KorrinAdsMediation::Instance->isInitialized);
        ads.f.engine().load_scene(1);
        ads.frames(1);
        ads.settle();  // the preload after the load has come in
    }

    void close_ad() {
        ads.f.t.run_for(1.1f);
        ASSERT_EQ(ads.surface().close(), "");
        ads.settle();
    }
};

TEST_F(PanelAds, TheBannerComesWithThePanelsAndPauseAsksForAnInterstitial) {
    EXPECT_NE(ads.surface().shown_banner("AdMob"), nullptr);
    EXPECT_EQ(ads.admob().requests(sdk::AdKind::Banner), 1);
    gui->paused_btn_pressed();
    ASSERT_NE(ads.shown(), nullptr);
    EXPECT_EQ(ads.shown()->kind, sdk::AdKind::Interstitial);
    EXPECT_EQ(KorrinAdsMediation::Instance->SceneId(), 1);
    close_ad();
}

TEST_F(PanelAds, OnlyTheFirstFailureOfASceneAsksForAnInterstitial) {
    gui->fail_game();
    ASSERT_NE(ads.shown(), nullptr);
    close_ad();
    ASSERT_TRUE(Korrin::NetworkInitialization::GetAdNetwork<Korrin::Base::InterstitialBase>(IT::Admob)->isAdLoaded());
    gui->fail_game();
    EXPECT_EQ(ads.shown(), nullptr);
    EXPECT_TRUE(gui->fail_panel->active_self());
}

TEST_F(PanelAds, NextAsksForAnInterstitial) {
    ads.f.store.set_int("mode", 1);
    gui->mode = 1;
    gui->next_park_level();
    EXPECT_NE(ads.shown(), nullptr);
}

}  // namespace
