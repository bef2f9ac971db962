/*
 * Draws banners and full-screen ads as flat shapes and text in an ImGui draw list. The entry point
 * at the end derives one scale from the screen size and hands it down, so offsets written in
 * layout units become pixels. Later calls paint over earlier ones, which makes the drawing order
 * part of the picture. Nothing is remembered between calls: counts, the watch bar and the button
 * are read from the surface each time.
 */
#include "frontend/desktop/ad_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <imgui.h>

#include "frontend/input/ad_screen.h"
#include "platform/ui/layout.h"

namespace frontend {

namespace {

using sdk::AdKind;
using sdk::ScreenPlace;

core::Vector2 vec(Size screen) { return {float(screen.width), float(screen.height)}; }
float scale_of(Size screen) { return ui::Canvas::scale_for(vec(screen)); }

ImU32 rgba(int r, int g, int b, int a = 255) { return IM_COL32(r, g, b, a); }

// A text of `size` pixels centred on (cx, y).
void centred(ImDrawList& out, ImFont* font, float size, float cx, float y, ImU32 colour, const std::string& text) {
    if (!font || size < 1) return;
    const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, text.c_str());
    // Only x is centred; y is the top of the text. Rounding down puts the text on whole pixels:
    // one 101 wide at cx 400 starts at 349, not 349.5.
    out.AddText(font, size, {std::floor(cx - extent.x / 2), std::floor(y)}, colour, text.c_str());
}

void test_mark(ImDrawList& out, ImFont* font, float s, float x, float y) {
    const std::string text = "Test Ad";
    const float size = 15 * s;
    // The plate grows with the measured text; with no font the extent is zero and a bare plate of
    // 12 by 6 units remains.
    const ImVec2 extent = font ? font->CalcTextSizeA(size, 1e9f, 0, text.c_str()) : ImVec2(0, 0);
    out.AddRectFilled({x, y}, {x + extent.x + 12 * s, y + extent.y + 6 * s}, rgba(255, 205, 40), 3 * s);
    if (font) out.AddText(font, size, {x + 6 * s, y + 3 * s}, rgba(40, 30, 0), text.c_str());
}

// The advertised game's picture: a harbour at dusk with a boat, inside `box`.
void creative(ImDrawList& out, const AdBox& b) {
    const float horizon = b.y + b.h * 0.58f;
    // ImGui takes the colours clockwise from the top left, so equal pairs give a fade from top to
    // bottom.
    out.AddRectFilledMultiColor({b.x, b.y}, {b.x + b.w, horizon}, rgba(250, 150, 90), rgba(250, 150, 90),
                                rgba(120, 90, 170), rgba(120, 90, 170));
    out.AddRectFilledMultiColor({b.x, horizon}, {b.x + b.w, b.y + b.h}, rgba(30, 90, 150), rgba(30, 90, 150),
                                rgba(10, 40, 80), rgba(10, 40, 80));
    // The shorter side sizes the sun, for wide boxes and square icons alike. In a 920 by 400 box
    // its radius is 48 and its centre 32 above the horizon, so it dips 16 over the water.
    const float r = std::min(b.w, b.h);
    out.AddCircleFilled({b.x + b.w * 0.72f, horizon - r * 0.08f}, r * 0.12f, rgba(255, 220, 120), 40);
    const float bx = b.x + b.w * 0.1f, by = horizon + b.h * 0.03f, bw = b.w * 0.26f, bh = b.h * 0.07f;
    // The hull's lower edge runs from 12% to 85% of its width, which slopes both ends inwards; the
    // parts above it stack upwards from `by`, as y grows downwards.
    out.AddQuadFilled({bx, by}, {bx + bw, by}, {bx + bw * 0.85f, by + bh}, {bx + bw * 0.12f, by + bh}, rgba(200, 50, 45));
    out.AddRectFilled({bx + bw * 0.25f, by - bh * 1.1f}, {bx + bw * 0.65f, by}, rgba(245, 245, 240));
    out.AddRectFilled({bx + bw * 0.5f, by - bh * 2.0f}, {bx + bw * 0.58f, by - bh * 1.1f}, rgba(60, 60, 70));
}

// A round button with a cross (close) or the word skip.
void button(ImDrawList& out, ImFont* font, float s, const AdBox& b, bool cross) {
    const ImVec2 c{b.x + b.w / 2, b.y + b.h / 2};
    if (cross) {
        out.AddCircleFilled(c, b.w / 2, rgba(20, 20, 20, 200), 32);
        out.AddCircle(c, b.w / 2, rgba(255, 255, 255, 230), 32, 2 * s);
        const float d = b.w * 0.2f;
        out.AddLine({c.x - d, c.y - d}, {c.x + d, c.y + d}, rgba(255, 255, 255), 3 * s);
        out.AddLine({c.x - d, c.y + d}, {c.x + d, c.y - d}, rgba(255, 255, 255), 3 * s);
    } else {
        out.AddRectFilled({b.x, b.y}, {b.x + b.w, b.y + b.h}, rgba(20, 20, 20, 200), b.h / 2);
        out.AddRect({b.x, b.y}, {b.x + b.w, b.y + b.h}, rgba(255, 255, 255, 230), b.h / 2, 0, 2 * s);
        centred(out, font, 20 * s, c.x, c.y - 12 * s, rgba(255, 255, 255), "Skip");
    }
}

void paint_banner(ImDrawList& out, const UiFonts& fonts, float s, const sdk::AdSurface::Banner& banner, Size screen) {
    const AdBox b = banner_box(banner.look, vec(screen));
    const bool admob = banner.look.network == "AdMob";
    out.AddRectFilled({b.x, b.y}, {b.x + b.w, b.y + b.h}, admob ? rgba(250, 250, 250) : rgba(24, 28, 40));
    out.AddRect({b.x, b.y}, {b.x + b.w, b.y + b.h}, admob ? rgba(66, 133, 244) : rgba(0, 200, 170), 0, 0, 2 * s);
    const ImU32 ink = admob ? rgba(30, 30, 30) : rgba(235, 240, 245);
    // Above 120 units there is room for a picture over the text. At 250 units high, the picture
    // ends at 161, the title starts at 170 and the second line at 200.
    const bool tall = b.h > 120 * s;
    if (tall) {
        creative(out, {b.x + 6 * s, b.y + 6 * s, b.w - 12 * s, b.h * 0.62f});
        centred(out, fonts.bold, 22 * s, b.x + b.w / 2, b.y + b.h * 0.68f, ink, "Harbour Tycoon");
        centred(out, fonts.regular, 16 * s, b.x + b.w / 2, b.y + b.h * 0.8f, ink, "Play free  \xE2\x80\xBA  Install");
    } else {
        // A low strip gets a square icon with a margin of 5 units; at 50 units high the icon is 40
        // wide and the text starts 54 from the left edge.
        const float icon = b.h - 10 * s;
        creative(out, {b.x + 5 * s, b.y + 5 * s, icon, icon});
        if (fonts.bold) out.AddText(fonts.bold, 17 * s, {b.x + icon + 14 * s, b.y + 6 * s}, ink, "Harbour Tycoon");
        if (fonts.regular) out.AddText(fonts.regular, 13 * s, {b.x + icon + 14 * s, b.y + b.h * 0.55f}, ink, "Play free - Install");
    }
    if (fonts.regular) {
        const std::string name = banner.look.network;
        const ImVec2 extent = fonts.regular->CalcTextSizeA(11 * s, 1e9f, 0, name.c_str());
        out.AddText(fonts.regular, 11 * s, {b.x + b.w - extent.x - 4 * s, b.y + b.h - extent.y - 2 * s},
                    admob ? rgba(66, 133, 244) : rgba(0, 200, 170), name.c_str());
    }
    if (banner.look.test) test_mark(out, fonts.bold, s * 0.8f, b.x + b.w - 70 * s, b.y + 3 * s);
}

void paint_full_screen(ImDrawList& out, const UiFonts& fonts, float s, const sdk::AdSurface& surface, Size screen) {
    // shown() is dereferenced unchecked, so call this only while a full-screen ad is up, as
    // paint_ads does.
    const sdk::FullScreenAd& ad = *surface.shown();
    const float w = float(screen.width), h = float(screen.height);
    const bool admob = ad.network == "AdMob";
    out.AddRectFilled({0, 0}, {w, h}, admob ? rgba(16, 18, 24) : rgba(10, 24, 30));
    // The advertised game fills the middle; the network's name heads it.
    const AdBox art{w * 0.5f - 460 * s, h * 0.5f - 230 * s, 920 * s, 400 * s};
    creative(out, art);
    centred(out, fonts.bold, 46 * s, w / 2, art.y + art.h - 110 * s, rgba(255, 255, 255), "Harbour Tycoon");
    centred(out, fonts.regular, 22 * s, w / 2, art.y + art.h - 52 * s, rgba(240, 240, 240),
            "Build the busiest port on the coast");
    // The picture ends 170 units below the screen's middle, so this button spans 194 to 250 below
    // it.
    const AdBox install{w / 2 - 130 * s, art.y + art.h + 24 * s, 260 * s, 56 * s};
    out.AddRectFilled({install.x, install.y}, {install.x + install.w, install.y + install.h},
                      admob ? rgba(66, 133, 244) : rgba(0, 180, 150), 10 * s);
    centred(out, fonts.bold, 26 * s, w / 2, install.y + 13 * s, rgba(255, 255, 255), "Install");
    centred(out, fonts.bold, 28 * s, w / 2, 22 * s, admob ? rgba(120, 170, 255) : rgba(0, 220, 190), ad.network);
    if (ad.kind == AdKind::Rewarded)
        centred(out, fonts.regular, 17 * s, w / 2, 62 * s, rgba(200, 200, 200), "Rewarded video");
    if (ad.test) test_mark(out, fonts.bold, s, 18 * s, 18 * s);

    char line[64];
    if (ad.kind == AdKind::Rewarded) {
        // The watch bar along the bottom.
        const double length = std::max(0.001, ad.timing.length);
        // The floor on the length prevents a division by zero, and the clamp keeps the bar within
        // the screen once the ad has run past its length. 10 s of 30 fill a third.
        const float done = float(std::clamp(surface.shown_for() / length, 0.0, 1.0));
        out.AddRectFilled({0, h - 10 * s}, {w, h}, rgba(60, 60, 60));
        out.AddRectFilled({0, h - 10 * s}, {w * done, h}, rgba(255, 205, 40));
        // Rounding up shows 5 for 4.2 s left, so 0 appears only when no time remains.
        if (surface.reward_granted()) std::snprintf(line, sizeof line, "Reward granted");
        else std::snprintf(line, sizeof line, "Reward in %d s", int(std::ceil(surface.count_left())));
        centred(out, fonts.bold, 24 * s, w / 2, h - 50 * s, rgba(255, 255, 255), line);
    } else if (!surface.close_shown()) {
        std::snprintf(line, sizeof line, "Close in %d", int(std::ceil(surface.count_left())));
        if (fonts.bold) {
            // Measuring first pins the right edge 24 units from the screen's side, whether the
            // count has one digit or two.
            const ImVec2 extent = fonts.bold->CalcTextSizeA(22 * s, 1e9f, 0, line);
            out.AddText(fonts.bold, 22 * s, {w - extent.x - 24 * s, 24 * s}, rgba(220, 220, 220), line);
        }
    }
    // No box means no button; with one, it is a cross once closing is allowed and Skip before
    // that.
    if (const auto b = ad_button_box(surface, vec(screen))) button(out, fonts.bold, s, *b, surface.close_shown());
}

}  // namespace

void paint_ads(const sdk::AdSurface& surface, Size screen, const UiFonts& fonts, ImDrawList& out) {
    const float s = scale_of(screen);
    for (const auto& banner : surface.banners())
        if (banner.shown) paint_banner(out, fonts, s, banner, screen);
    // Last, so that its opaque background hides the banners.
    if (surface.shown()) paint_full_screen(out, fonts, s, surface, screen);
}

}  // namespace frontend
