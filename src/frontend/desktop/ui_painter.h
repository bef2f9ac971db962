#pragma once
// Draws the retained UI (ui::build_draw_list) and particle effects through Dear ImGui's draw lists:
// images with colour, sprite and fill, raw images, texts in DejaVu Sans (bold too), particles as
// small sprites. Button states arrive already folded into each item's colour.
//
// Sprites and textures are found by name: "<data>/sprites/NAME.png" when such a file exists; the names
// "circle" and "rounded" are drawn as shapes; any other name is drawn as a plain rectangle of its colour
// (said once in the log).

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "frontend/desktop/gl.h"
#include "frontend/desktop/scene_view.h"
#include "frontend/desktop/window.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"

struct ImDrawList;
struct ImFont;

namespace frontend {

struct UiFonts {
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
};

class UiPainter {
public:
    explicit UiPainter(services::Log& log) : log_(log) {}
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Particles of effects that are not on a canvas, projected with the 3D view; then the canvases.
    void draw(core::Engine& engine, const SceneView& view, Size screen, const UiFonts& fonts, ImDrawList& out);

private:
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
    };
    // Null when the name has no image file (then drawn as a shape or a plain rectangle).
    const Texture* sprite(const core::Engine& engine, const std::string& name);

    services::Log& log_;
    std::map<std::string, Texture, std::less<>> textures_;
    std::set<std::string, std::less<>> missing_;
};

}  // namespace frontend
