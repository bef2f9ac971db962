#pragma once
// Paints the ad networks' screen over the game (sdk::AdSurface), at the places ad_screen.h gives: the
// shown banners at their sizes, and a full-screen ad over everything with its network's name, a
// "Test Ad" mark, its count and its close (or skip) button. Drawn after the UI, so an ad covers it, in
// the window and in screenshots.

#include "frontend/desktop/ui_painter.h"
#include "frontend/desktop/window.h"
#include "platform/sdk/surface.h"

struct ImDrawList;

namespace frontend {

void paint_ads(const sdk::AdSurface& surface, Size screen, const UiFonts& fonts, ImDrawList& out);

}  // namespace frontend
