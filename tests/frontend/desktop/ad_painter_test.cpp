// Where the ad screen's banners and buttons sit, and a press on a full-screen ad: its button closes or
// skips it, and anywhere else the press is the ad's, never the game's.

#include <gtest/gtest.h>

#include "frontend/desktop/ad_painter.h"

namespace {

using frontend::AdBox;
using frontend::Size;
using sdk::ScreenPlace;

// The expected boxes follow from a 1280 x 720 reference. At that size a 320 x 50 banner is centred
// at x = (1280 - 320) / 2 = 480 and sits at y = 720 - 50 = 670. At 2560 x 1440 everything doubles,
// so the top-right one is 640 x 100 and starts at 2560 - 640 = 1920.
TEST(AdPainter, BannersSitAtTheirPlaceScaledWithTheScreen) {
    const struct {
        ScreenPlace place;
        float width;
        Size screen;
        AdBox want;
    } cases[] = {
        {ScreenPlace::BottomCenter, 320, {1280, 720}, {480, 670, 320, 50}},
        {ScreenPlace::TopLeft, 320, {1280, 720}, {0, 0, 320, 50}},
        {ScreenPlace::TopRight, 320, {2560, 1440}, {1920, 0, 640, 100}},
        {ScreenPlace::BottomRight, 0, {1280, 720}, {0, 670, 1280, 50}},  // a smart banner spans the screen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.place));
        sdk::BannerLook look;
        look.place = c.place;
        look.width = c.width;
        const AdBox b = frontend::banner_box(look, c.screen);
        EXPECT_EQ(b.x, c.want.x);
        EXPECT_EQ(b.y, c.want.y);
        EXPECT_EQ(b.w, c.want.w);
        EXPECT_EQ(b.h, c.want.h);
    }
}

TEST(AdPainter, APressIsTheAdsAndOnlyItsButtonClosesOrSkips) {
    // The surface reads the time through this lambda, which holds a reference, so assigning `now`
    // moves its clock without waiting.
    double now = 0;
    sdk::AdSurface surface([&] { return now; });
    const Size screen{1280, 720};
    EXPECT_FALSE(frontend::press_ad(surface, screen, {10, 10})) << "no ad: the press is the game's";

    int closed = 0;
    ASSERT_TRUE(surface.present({"Tarvo", sdk::AdKind::Rewarded, "p", true, {0, 5}, {}, [&](bool) { ++closed; }}));
    const auto skip = frontend::ad_button_box(surface, screen);
    ASSERT_TRUE(skip);
    // The middle of the screen is off the button: the press is still taken, but the ad stays open.
    EXPECT_TRUE(frontend::press_ad(surface, screen, {640, 360}));
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(frontend::press_ad(surface, screen, {skip->x + skip->w / 2, skip->y + skip->h / 2}));
    EXPECT_EQ(closed, 1);

    // The 3 holds the close button back until the clock reaches 3; the ad above has 0 there and
    // offers its button at once.
    ASSERT_TRUE(surface.present({"AdMob", sdk::AdKind::Interstitial, "u", true, {3, 5}, {}, [&](bool) { ++closed; }}));
    EXPECT_FALSE(frontend::ad_button_box(surface, screen)) << "no close button during the count";
    now = 3;
    const auto close = frontend::ad_button_box(surface, screen);
    ASSERT_TRUE(close);
    frontend::press_ad(surface, screen, {close->x + 1, close->y + 1});
    EXPECT_EQ(closed, 2);
    // With nothing shown, presses belong to the game again.
    EXPECT_EQ(surface.shown(), nullptr);
}

}  // namespace
