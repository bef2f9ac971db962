#pragma once
// The ad networks' screen over the game (sdk::AdSurface): the shown banners at their places and sizes,
// and a full-screen ad over everything with its network's name, a "Test Ad" mark, its count and its
// close (or skip) button. Drawn after the UI, so an ad covers it, in the window and in screenshots.

#include <optional>

#include "frontend/desktop/ui_painter.h"
#include "frontend/desktop/window.h"
#include "platform/core/math.h"
#include "platform/sdk/surface.h"

struct ImDrawList;

namespace frontend {

// Screen pixels, origin top-left.
struct AdBox {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(core::Vector2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

// Where a banner of that look sits on a screen of `screen` pixels.
AdBox banner_box(const sdk::BannerLook& look, Size screen);
// The shown full-screen ad's button (close, or skip while a rewarded ad counts down), when it has one.
std::optional<AdBox> ad_button_box(const sdk::AdSurface& surface, Size screen);

void paint_ads(const sdk::AdSurface& surface, Size screen, const UiFonts& fonts, ImDrawList& out);

// A press at `point` (screen pixels) while a full-screen ad shows: on its button it closes (or skips)
// the ad. True when a full-screen ad was shown, so the press is the ad's and not the game's.
bool press_ad(sdk::AdSurface& surface, Size screen, core::Vector2 point);

}  // namespace frontend
