#pragma once
// Draws the retained UI (ui::build_draw_list) through Dear ImGui's draw lists: images with colour,
// sprite and fill, raw images, texts in DejaVu Sans (bold too), the particles of effects on a canvas
// as small sprites. Button states arrive already folded into each item's colour; a control held down
// (ui::EventSystem::held: a pedal, a button while pressed) is drawn darker, with a light rim.
//
// Sprites and textures are found by name: "<data>/sprites/NAME.png" when such a file exists; the names
// "circle", "rounded" and "wheel" (a steering wheel) are drawn as shapes; any other name is drawn as a plain rectangle of its colour
// (said once in the log).

#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/desktop/frame_fingerprint.h"
#include "frontend/desktop/gl.h"
#include "frontend/desktop/window.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/ui/draw_list.h"

struct ImDrawCmd;
struct ImDrawList;
struct ImFont;

namespace frontend {

class GlyphAtlas;

struct UiFonts {
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
    GlyphAtlas* glyphs = nullptr;  // where the fonts come from
    // Notes the characters of a text about to be drawn, for the atlas to bake in those it lacks.
    void need(std::string_view text) const;
};

class UiPainter {
public:
    explicit UiPainter(services::Log& log) : log_(log) {}
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // With `veil_allowed`, a translucent plain image over the whole screen (a stop's fade) is not drawn
    // but kept as veil(), for the renderer to lay over the 3D view, and what lies under it in the UI
    // takes its colour; with a sprite under it, it is drawn as any image.
    void draw(core::Engine& engine, Size screen, const UiFonts& fonts, ImDrawList& out, bool veil_allowed = false);
    core::Color veil() const { return veil_; }
    // What the last draw's plain rectangles fill, which its draw list only points at.
    void add_fills(Fingerprint& frame) const;

private:
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
    };
    // Null when the name has no image file (then drawn as a shape or a plain rectangle).
    const Texture* sprite(const core::Engine& engine, const std::string& name);

    // An opaque plain rectangle, filled by a scissored clear in its place in the draw order: on a
    // software rasteriser a full-screen panel drawn as a textured quad costs a good part of a frame.
    struct Fill {
        int x = 0, y = 0, width = 0, height = 0;  // GL window coordinates, from the bottom-left
        core::Color color;
    };
    static void fill_callback(const ImDrawList* list, const ImDrawCmd* command);
    std::size_t find_veil(const core::Engine& engine, const std::vector<ui::DrawItem>& items, ui::Vector2 screen);
    void lay_veil(core::Color veil, ImDrawList& out);

    services::Log& log_;
    std::deque<Fill> fills_;  // this frame's; a deque keeps them in place while the callbacks point at them
    core::Color veil_{0, 0, 0, 0};
    std::map<std::string, Texture, std::less<>> textures_;
    std::set<std::string, std::less<>> missing_;
};

}  // namespace frontend
