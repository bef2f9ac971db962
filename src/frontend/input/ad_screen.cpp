/*
 * Works out pixel boxes for banners and for a full-screen ad's button, all sized by the UI canvas
 * scale. press_ad takes its hit box from ad_button_box and then chooses between close and skip by
 * the same close_shown() test, so the box and its effect have to agree on that state.
 */
#include "frontend/input/ad_screen.h"

#include <cmath>

#include "platform/ui/layout.h"

namespace frontend {

AdBox banner_box(const sdk::BannerLook& look, core::Vector2 screen) {
    const float s = ui::Canvas::scale_for(screen);
    // A width of 0 or less stands for the whole screen and is not scaled.
    const float w = look.width <= 0 ? screen.x : look.width * s;
    const float h = look.height * s;
    float x = (screen.x - w) / 2, y = screen.y - h;
    switch (look.place) {
        case sdk::ScreenPlace::TopCenter: y = 0; break;
        case sdk::ScreenPlace::TopLeft: x = 0, y = 0; break;
        case sdk::ScreenPlace::TopRight: x = screen.x - w, y = 0; break;
        case sdk::ScreenPlace::BottomCenter: break;
        case sdk::ScreenPlace::BottomLeft: x = 0; break;
        case sdk::ScreenPlace::BottomRight: x = screen.x - w; break;
        case sdk::ScreenPlace::Center: y = (screen.y - h) / 2; break;
    }
    return {std::floor(x), std::floor(y), std::floor(w), std::floor(h)};
}

std::optional<AdBox> ad_button_box(const sdk::AdSurface& surface, core::Vector2 screen) {
    const sdk::FullScreenAd* ad = surface.shown();
    if (!ad) return std::nullopt;
    const float s = ui::Canvas::scale_for(screen);
    // Both buttons end 20 units from the right edge: at scale 1 on a 1280 wide screen close spans
    // 1204 to 1260 and skip 1144 to 1260.
    if (surface.close_shown()) return AdBox{screen.x - 76 * s, 16 * s, 56 * s, 56 * s};
    if (ad->kind == sdk::AdKind::Rewarded) return AdBox{screen.x - 136 * s, 16 * s, 116 * s, 46 * s};
    return std::nullopt;
}

bool press_ad(sdk::AdSurface& surface, core::Vector2 screen, core::Vector2 point) {
    if (!surface.shown()) return false;
    if (const auto b = ad_button_box(surface, screen); b && b->contains(point)) {
        if (surface.close_shown()) surface.close();
        else surface.skip();
    }
    return true;
}

}  // namespace frontend
