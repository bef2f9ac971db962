/*
 * Draws the open share sheet as a panel over a dimmed screen and routes input to it. Both
 * functions work from the same ShareSheets: painting just reads it, while share_sheet_takes copies
 * from it or closes it, so the next paint shows the change.
 */
#include "frontend/desktop/share_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <imgui.h>

#include "frontend/desktop/input_mapper.h"
#include "platform/ui/layout.h"

namespace frontend {

namespace {

ImU32 colour(int r, int g, int b, int a = 255) { return IM_COL32(r, g, b, a); }

}  // namespace

void paint_share_sheet(const android::ShareSheets& sheets, Size screen, const UiFonts& fonts, ImDrawList& out) {
    const android::ShareSheet* sheet = sheets.current();
    if (!sheet || !fonts.regular) return;
    // The panel's sizes below are in canvas units; s turns them into pixels.
    const float s = ui::Canvas::scale_for({float(screen.width), float(screen.height)});
    const float w = 720 * s, h = 380 * s;
    const float x = std::floor((float(screen.width) - w) / 2), y = std::floor(float(screen.height) - h - 20 * s);
    out.AddRectFilled({0, 0}, {float(screen.width), float(screen.height)}, colour(0, 0, 0, 120));
    out.AddRectFilled({x, y}, {x + w, y + h}, colour(245, 245, 248), 14 * s);
    ImFont* bold = fonts.bold ? fonts.bold : fonts.regular;
    for (const std::string* text : {&sheet->title, &sheet->subject, &sheet->text}) fonts.need(*text);
    const float pad = 28 * s;
    out.AddText(bold, 30 * s, {x + pad, y + pad}, colour(20, 25, 35), sheet->title.c_str());
    out.AddText(bold, 22 * s, {x + pad, y + pad + 52 * s}, colour(40, 45, 60), sheet->subject.c_str());
    out.AddText(fonts.regular, 20 * s, {x + pad, y + pad + 92 * s}, colour(60, 65, 80), sheet->text.c_str(), nullptr,
                w - 2 * pad);
    const std::string hint = sheets.copied() ? "Copied.   Esc or a click closes" : "C copies the text   Esc or a click closes";
    out.AddText(fonts.regular, 20 * s, {x + pad, y + h - pad - 20 * s}, colour(40, 120, 200), hint.c_str());
}

bool share_sheet_takes(android::ShareSheets& sheets, const SDL_Event& e) {
    if (!sheets.is_open()) return false;
    switch (e.type) {
    case SDL_KEYDOWN:
        // Key repeats are swallowed, so holding C copies once.
        if (e.key.repeat) return true;
        if (e.key.keysym.sym == SDLK_c) {
            // The clipboard is set here; copy_text tells the sheets, whose copied() picks the hint
            // painted.
            SDL_SetClipboardText(sheets.current()->text.c_str());
            sheets.copy_text();
        } else if (e.key.keysym.sym == SDLK_ESCAPE) {
            sheets.close();
        }
        return true;
    // There is no hit test: a release closes the sheet wherever it happens, on the panel or
    // outside it.
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERUP:
        sheets.close();
        return true;
    default:
        // Other player input is taken without effect; the rest is left to the caller.
        return is_player_input(e);
    }
}

}  // namespace frontend
