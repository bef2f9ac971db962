/*
 * Paints a frame in two stages: it collects the scene and lays out the UI on the CPU, then draws
 * both with OpenGL. Between the stages it takes fingerprints of the 3D view and of the whole
 * frame, so that paint() can skip an unchanged frame or reuse the last view under a changed UI.
 * Each painter has a Dear ImGui context of its own, which must be current for the layout, the
 * back-end and the glyph atlas.
 */
#include "frontend/desktop/painter.h"

#include <malloc.h>

#include <cmath>
#include <string>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "frontend/desktop/ad_painter.h"
#include "frontend/desktop/frame_fingerprint.h"
#include "frontend/desktop/share_painter.h"
#include "platform/sdk/ad_networks.h"

namespace frontend {

void release_shader_compiler() {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // The version as one number: 3.3 is 33 and returns, 4.1 is 41 and goes on.
    if (major * 10 + minor < 41) return;
    glReleaseShaderCompiler();
    malloc_trim(0);
}

std::unique_ptr<FramePainter> FramePainter::create(services::Log& log, RenderSettings settings) {
    auto painter = std::make_unique<FramePainter>(Key{}, log);
    painter->renderer_ = GlRenderer::create(log, settings);
    if (!painter->renderer_) return nullptr;

    // The constructor may have put the caller's context back, so the painter's own is selected
    // before anything is set up in it. It stays current when create() returns.
    ImGui::SetCurrentContext(painter->imgui_);
    painter->ui_ = std::make_unique<UiPainter>(log);
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        log.error("ui: Dear ImGui's OpenGL 3 back-end does not start");
        return nullptr;
    }
    // Set once the back-end runs, so the destructor of a half-made painter does not shut down one
    // that never started.
    painter->backend_ = true;
    painter->glyphs_ = GlyphAtlas::create(log);
    release_shader_compiler();
    return painter;
}

FramePainter::FramePainter(Key, services::Log& log) : log_(log) {
    // Remembered and restored below, so that constructing a painter does not switch the context
    // under a caller who has one.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    imgui_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(imgui_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    io.LogFilename = nullptr;
    if (previous) ImGui::SetCurrentContext(previous);
}

FramePainter::~FramePainter() {
    // The order matters: the atlas goes while the back-end still runs, the back-end while its Dear
    // ImGui context is current, and that context last.
    ImGui::SetCurrentContext(imgui_);
    glyphs_.reset();
    if (backend_) ImGui_ImplOpenGL3_Shutdown();
    ui_.reset();
    renderer_.reset();
    ImGui::DestroyContext(imgui_);
}

// Produces draw data and no pixels, so paint() can call it twice in one frame; the second result
// replaces the first.
void FramePainter::lay_out_ui(core::Engine& engine, Size size, std::string_view overlay) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    // Fetched at each layout, because a bake in between makes the earlier font pointers invalid.
    const UiFonts fonts{glyphs_->regular(), glyphs_->bold(), glyphs_.get()};
    ui_->draw(engine, size, fonts, *draw, renderer_->settings().own_target);
    // All of these share one draw list, so call order is stacking order: ads cover the UI, the
    // share sheet covers the ads and the overlay lies on top.
    if (const auto* ads = engine.find_service<sdk::AdNetworks>()) paint_ads(ads->surface(), size, fonts, *draw);
    if (const auto* sheets = engine.find_service<android::ShareSheets>()) paint_share_sheet(*sheets, size, fonts, *draw);
    if (!overlay.empty()) {
        // At the bottom's middle, between the steering and the pedals: the HUD's corners and top edge
        // (level, countdown, pause) stay readable.
        ImFont* font = glyphs_->small();
        const std::string text(overlay);
        const ImVec2 extent = font->CalcTextSizeA(font->FontSize, 1e9f, 0, text.c_str());
        // Rounded down to a whole pixel to keep the text sharp: 301 wide on 1280 gives 489, not
        // 489.5. The text ends 12 pixels above the edge and its box 8.
        const ImVec2 at{std::floor((float(size.width) - extent.x) / 2), float(size.height) - extent.y - 12};
        draw->AddRectFilled(ImVec2(at.x - 5, at.y - 4), ImVec2(at.x + extent.x + 5, at.y + extent.y + 4),
                            IM_COL32(0, 0, 0, 160), 4);
        draw->AddText(font, font->FontSize, at, IM_COL32(255, 255, 255, 255), text.c_str());
    }
    ImGui::Render();
}

bool FramePainter::paint(core::Engine& engine, Size size, float dt, std::string_view overlay, Repaint repaint) {
    collect_scene(engine, view_);

    // The UI is laid out first, so that the whole frame can be known before any of it is drawn; again
    // when it wanted characters the fonts had not baked yet.
    ImGui::SetCurrentContext(imgui_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(size.width), float(size.height));
    // Dear ImGui needs a time step above zero, so a step of 0 is replaced by a sixtieth of a
    // second.
    io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    lay_out_ui(engine, size, overlay);
    if (glyphs_->take_in_needed()) lay_out_ui(engine, size, overlay);

    const RenderSettings& settings = renderer_->settings();
    // Has to cover whatever changes the 3D picture; a new render setting left out here would not
    // bring about a repaint under WhenChanged.
    Fingerprint scene;
    scene.add(size.width);
    scene.add(size.height);
    scene.add(settings.shadows);
    scene.add(settings.shadow_map_size);
    scene.add(settings.shadow_interval);
    scene.add(settings.own_target);
    scene.add(settings.resolution_scale);
    scene.add(view_);
    scene.add(ui_->veil());  // laid over the kept view itself
    // Starts from the scene's fingerprint, so a changed view also makes the frame count as
    // changed.
    Fingerprint frame = scene;
    frame.add(*ImGui::GetDrawData());
    ui_->add_fills(frame);
    // painted_ keeps the first frame from being compared with the initial zeros.
    const bool same_view = painted_ && scene.value() == last_view_;
    const bool same = painted_ && frame.value() == last_frame_;
    painted_ = true;
    last_view_ = scene.value();
    last_frame_ = frame.value();
    if (same && repaint == Repaint::WhenChanged) return false;

    // The veil is set before either way of showing the view. show_again() is tried when the view
    // is unchanged, and if it returns false the scene is drawn in full.
    renderer_->set_veil(ui_->veil());
    // Only the UI moved (a banner sliding over a still menu): the view drawn last serves again.
    if (!same_view || !renderer_->show_again(size.width, size.height)) renderer_->draw(view_, size.width, size.height);
    // Comes after the scene so that the UI lies over it.
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    return true;
}

}  // namespace frontend
