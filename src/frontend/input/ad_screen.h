#pragma once
// Where the ad networks' screen (sdk::AdSurface) puts its banners and a full-screen ad's button, and
// what a press on a full-screen ad does: on its button it closes the ad (or skips a rewarded one that
// is still counting), anywhere else nothing. The window paints by these places and the player's input
// presses by them.

#include <optional>

#include "platform/core/math.h"
#include "platform/sdk/surface.h"

namespace frontend {

// Screen pixels, origin top-left.
struct AdBox {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(core::Vector2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

// Where a banner of that look sits on a screen of `screen` pixels.
AdBox banner_box(const sdk::BannerLook& look, core::Vector2 screen);
// The shown full-screen ad's button (close, or skip while a rewarded ad counts down), when it has one.
std::optional<AdBox> ad_button_box(const sdk::AdSurface& surface, core::Vector2 screen);

// A press at `point` while a full-screen ad shows. True when one was shown: the press was the ad's.
bool press_ad(sdk::AdSurface& surface, core::Vector2 screen, core::Vector2 point);

}  // namespace frontend
