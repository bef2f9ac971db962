#pragma once
// Paints a whole frame: the 3D scene through the renderer, then the UI and the overlay through Dear
// ImGui's draw lists. The window's loop and the off-screen shooter both use one.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "frontend/desktop/glyph_atlas.h"
#include "frontend/desktop/renderer.h"
#include "frontend/desktop/scene_view.h"
#include "frontend/desktop/ui_painter.h"
#include "frontend/desktop/window.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"

struct ImGuiContext;

namespace frontend {

// Once every shader program is made: the driver lets its GLSL compiler's tables go (several MB, made
// again should another shader be compiled), and the heap hands their pages back. Needs GL 4.1 or GLES 2;
// does nothing before.
void release_shader_compiler();

class FramePainter {
    struct Key {
        explicit Key() = default;
    };

public:
    // Needs a current GL context; null, with the reason logged, when the renderer cannot start.
    static std::unique_ptr<FramePainter> create(services::Log& log, RenderSettings settings = {});
    FramePainter(Key, services::Log& log);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    enum class Repaint { Always, WhenChanged };
    // Draws the engine's current state into the bound framebuffer of `size` pixels; `overlay`, when not
    // empty, is shown at the middle of the bottom edge. WhenChanged leaves a frame that would show the
    // same picture as the last one painted undrawn, and says so by returning false.
    bool paint(core::Engine& engine, Size size, float dt, std::string_view overlay = {},
               Repaint repaint = Repaint::Always);

    GlRenderer& renderer() { return *renderer_; }
    const SceneView& view() const { return view_; }

    GlyphAtlas& glyphs() { return *glyphs_; }

private:
    void lay_out_ui(core::Engine& engine, Size size, std::string_view overlay);

    services::Log& log_;
    std::unique_ptr<GlRenderer> renderer_;
    SceneView view_;
    ImGuiContext* imgui_ = nullptr;
    std::unique_ptr<GlyphAtlas> glyphs_;
    std::unique_ptr<UiPainter> ui_;
    bool backend_ = false;
    bool painted_ = false;
    std::uint64_t last_frame_ = 0;  // the fingerprints of the last frame painted, and of its 3D view
    std::uint64_t last_view_ = 0;
};

}  // namespace frontend
