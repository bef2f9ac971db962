#pragma once
// The desktop's share sheet (android::ShareSheets): what a share intent shows over the game, with its
// title, subject and text. C copies the text to the clipboard; Esc, a click or a touch closes it and
// gives the game its focus back.

#include <SDL.h>

#include "frontend/desktop/ui_painter.h"
#include "frontend/desktop/window.h"
#include "platform/services/android/share_sheet.h"

struct ImDrawList;

namespace frontend {

void paint_share_sheet(const android::ShareSheets& sheets, Size screen, const UiFonts& fonts, ImDrawList& out);

// While a sheet is open the player's input is the sheet's; true when the event was taken.
bool share_sheet_takes(android::ShareSheets& sheets, const SDL_Event& event);

}  // namespace frontend
