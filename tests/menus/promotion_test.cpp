// The cross-promotion strip's stops and its way back, in real time; the share button; the race object.

#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "menus/Cross_Promotion.h"
#include "menus/race_loader.h"
#include "menus/sharesocial.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"

namespace {

using core::Ref;
using menus_testing::MenuFixture;
using menus_testing::panel;

// until_arrival adds this once for each frame it runs, so the seconds it returns are right only
// while the fixture's frame is also 1/60 s long. The tolerances below are multiples of it.
constexpr float kFrame = 1.0f / 60.0f;

// strip points at a component owned by the scene, so it is null until build() has run and is good
// only while that scene stays loaded in f.
struct Strip {
    MenuFixture f;
    Cross_Promotion* strip = nullptr;

    // Four stops 100 reference pixels apart, going left from 0.
    void build() {
        f.load([this](core::Scene& s) {
            auto& root = s.create("Strip");
            auto& content = root.create_child("Content");
            // Starts away from the home stop, so x at 0 after the load shows that the strip moved
            // it there, and y still at 5 shows that it left y alone.
            content.add_component<ui::RectTransform>().anchored_position = {37, 5};
            strip = &root.add_component<Cross_Promotion>();
            strip->content = menus_testing::ref(content);
            for (int i = 0; i < 4; ++i) {
                auto& stop = root.create_child("Stop " + std::to_string(i));
                stop.add_component<ui::RectTransform>().anchored_position = {-100.0f * float(i), 0};
                strip->Button_positions.push_back(menus_testing::ref(stop));
            }
            strip->Cp_MM_Button_2_Link = "market://details?id=com.example.two";
            strip->Cp_Gp_Button_3_Link = "https://example.com/three";
        });
    }
    float x() const { return strip->content->get_component<ui::RectTransform>()->anchored_position.x; }

    // Runs until the strip stops (arrives), up to `limit` seconds; the seconds that took.
    float until_arrival(float limit) {
        float t = 0;
        // An arrival is the change of IsMoving from true to false between two frames. Sampling it
        // before the first frame lets a call made during a pause wait through the pause and the
        // whole next slide, while a call made in mid-slide gets only the rest of it.
        bool was_moving = strip->IsMoving;
        for (; t <= limit; t += kFrame) {
            f.t.frames(1);
            if (was_moving && !strip->IsMoving) return t + kFrame;
            was_moving = strip->IsMoving;
        }
        return -1;
    }
};

TEST(CrossPromotionTest, VisitsEveryStopWithPausesThenComesBackAtDoubleSpeed) {
    Strip s;
    s.build();
    EXPECT_FLOAT_EQ(s.x(), 0) << "placed on the home stop";
    EXPECT_EQ(s.strip->counter, 1);
    EXPECT_EQ(s.strip->content->get_component<ui::RectTransform>()->anchored_position.y, 5) << "only x moves";
    s.f.t.run_for(1.9f);
    EXPECT_FLOAT_EQ(s.x(), 0) << "the first start waits 2 s";

    // 100 px at 60 px/s is 1.67 s from the start, and 3.67 s (2 s of pause) from each arrival to the next.
    EXPECT_NEAR(s.until_arrival(3), 0.1f + 1.667f, 3 * kFrame);
    // A frame at 60 px/s covers 1 px, so the strip can halt about that far from the stop; 1.5
    // leaves room for it.
    EXPECT_NEAR(s.x(), -100, 1.5f);
    EXPECT_TRUE(s.f.t.logged("Arrived"));
    for (int stop = 2; stop <= 3; ++stop) {
        SCOPED_TRACE(stop);
        EXPECT_NEAR(s.until_arrival(5), 3.667f, 3 * kFrame);
        EXPECT_NEAR(s.x(), -100.0f * float(stop), 1.5f);
    }
    EXPECT_TRUE(s.strip->repeat);
    EXPECT_EQ(s.strip->counter, 0);
    // The way back: 2 s of pause, then 300 px at 120 px/s.
    EXPECT_NEAR(s.until_arrival(6), 2 + 2.5f, 3 * kFrame);
    EXPECT_GE(s.x(), 0);
    EXPECT_TRUE(s.f.t.logged("Repeat Arrived"));
    EXPECT_FALSE(s.strip->repeat);
    EXPECT_EQ(s.strip->counter, 1);
    EXPECT_NEAR(s.until_arrival(5), 3.667f, 3 * kFrame);
    EXPECT_NEAR(s.x(), -100, 3);
}

TEST(CrossPromotionTest, AtTimeScaleZeroItWaitsToStartButOnceStartedMovesInRealTime) {
    Strip s;
    s.build();
    s.f.engine().time().set_time_scale(0);
    s.f.t.run_for(5);
    EXPECT_FLOAT_EQ(s.x(), 0);
    EXPECT_FALSE(s.strip->starting_wait);
    s.f.engine().time().set_time_scale(1);
    // 2.05 s at scale 1 uses up the 2 s start wait and leaves 0.05 s of sliding, 3 px of the 100.
    // The remaining 1.617 s must then pass with the scale back at 0.
    s.f.t.run_for(2.05f);
    s.f.engine().time().set_time_scale(0);
    EXPECT_NEAR(s.until_arrival(3), 1.667f - 0.05f, 3 * kFrame) << "started about 0.05 s ago";
    EXPECT_NEAR(s.until_arrival(5), 3.667f, 3 * kFrame) << "the pause is real time too";
}

TEST(CrossPromotionTest, ShownAgainItSlidesAtOnceAndOnTheWayBackItSkipsTheFirstStop) {
    Strip s;
    s.build();
    s.f.t.run_for(2.1f);
    ASSERT_GT(s.until_arrival(3), 0);
    s.strip->game_object().set_active(false);
    s.strip->game_object().set_active(true);
    EXPECT_FLOAT_EQ(s.x(), 0);
    EXPECT_NEAR(s.until_arrival(3), 1.667f, 3 * kFrame) << "no start delay a second time";

    // Sent back home while on its way back: home at the next frame, a pause, then stop 2.
    for (int stop = 2; stop <= 3; ++stop) ASSERT_GT(s.until_arrival(5), 0);
    // 2 s of pause and 0.5 s at 120 px/s: the strip is 60 px into the 300 px back, near x -240,
    // when it is hidden.
    s.f.t.run_for(2.5f);
    ASSERT_TRUE(s.strip->repeat && s.strip->IsMoving);
    s.strip->game_object().set_active(false);
    s.strip->game_object().set_active(true);
    // Showing it puts it on the home stop while repeat is still set, so the next frame already
    // counts as the arrival. counter then ends at 2, not the 1 of an undisturbed return, and the
    // following slide covers 200 px: 200 / 60 = 3.333 s after the pause.
    EXPECT_NEAR(s.until_arrival(1), kFrame, kFrame / 2);
    EXPECT_EQ(s.strip->counter, 2);
    EXPECT_NEAR(s.until_arrival(6), 2 + 3.333f, 3 * kFrame);
    EXPECT_NEAR(s.x(), -200, 1.5f);
}

TEST(CrossPromotionTest, AButtonOpensItsLinkWhateverTheStripIsDoing) {
    Strip s;
    s.build();
    s.strip->Main_Menu_Game_2_Button_Pressed();
    s.f.t.run_for(3);
    s.strip->GamePlay_Game_3_Button_Pressed();
    s.strip->Main_Menu_Game_1_Button_Pressed();  // no link: refused and said so
    ASSERT_EQ(s.f.opener.calls().size(), 2u);
    EXPECT_EQ(s.f.opener.calls()[0].back(), "market://details?id=com.example.two");
    EXPECT_EQ(s.f.opener.calls()[1].back(), "https://example.com/three");
    EXPECT_TRUE(s.f.t.logged("it is empty"));
}

TEST(ShareTest, TwoPressesInAFrameShareOnceAndTheButtonIsFreeAgainWhenTheGameHasTheFocusBack) {
    MenuFixture f;
    sharesocial* share = nullptr;
    ui::Button* button = nullptr;
    f.load([&](core::Scene& s) {
        auto& o = s.create("Share Button");
        button = &o.add_component<ui::Button>();
        share = &o.add_component<sharesocial>();
        share->shareButton = Ref<ui::Button>(button);
        share->download_link = "https://example.com/ember";
    });
    EXPECT_FALSE(share->isFocus) << "no focus report yet";
    // The test adds no listener: the component has linked itself to shareButton by the end of the
    // load. The button accepts both clicks, so it is the component that holds back the second
    // sheet.
    ASSERT_TRUE(button->click());
    ASSERT_TRUE(button->click());
    ASSERT_EQ(f.sheets.shown().size(), 1u);
    const android::ShareSheet& sheet = f.sheets.shown()[0];
    EXPECT_EQ(sheet.title, "Share your high score");
    EXPECT_EQ(sheet.subject, "I challenge you to beat my high score in Ember Stack");
    EXPECT_EQ(sheet.text,
              "I challenge you to beat my high score in Ember Stack. Get the Ember Stack app from the link below. "
              "\nCheers\n\nhttps://example.com/ember");
    f.t.frames(30);
    share->ShareText();
    EXPECT_EQ(f.sheets.shown().size(), 1u) << "still in progress while the sheet is open";
    EXPECT_TRUE(share->isProcessing);

    f.sheets.close();  // the player comes back to the game
    EXPECT_TRUE(share->isFocus);
    // The focus is back as soon as the sheet closes; this frame lets the share that waits for it
    // finish and clear isProcessing.
    f.t.frames(1);
    EXPECT_FALSE(share->isProcessing);
    button->click();
    EXPECT_EQ(f.sheets.shown().size(), 2u);
    EXPECT_EQ(f.errors_logged(), 0u);
}

TEST(RaceLoaderTest, ShownItStoresTheRaceModeAndLoadsTheRaceThroughTheLoadingScreen) {
    MenuFixture f;
    Loading* loading = nullptr;
    Ref<core::GameObject> race;
    f.load([&](core::Scene& s) {
        auto& root = s.create("Menu");
        auto loading_panel = panel(root, "Loading", false);
        loading = &loading_panel->add_component<Loading>();
        // Built inactive so that the race object is first activated by the test. No frame runs
        // between set_active(true) and the checks, so the store write and the loading screen must
        // come from the activation itself.
        race = panel(root, "Race", false);
        race->add_component<race_loader>().loading_panel = loading_panel;
    });
    race->set_active(true);
    EXPECT_EQ(f.store.get_int("mode"), 2);
    EXPECT_TRUE(loading->game_object().active_self());
    EXPECT_EQ(loading->scen_index, 3);
    EXPECT_EQ(loading->waitTime, 3);
    EXPECT_FALSE(loading->is_gamePlay);
}

}  // namespace
