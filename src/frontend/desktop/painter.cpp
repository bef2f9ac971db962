#include "frontend/desktop/painter.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "frontend/desktop/ad_painter.h"
#include "frontend/desktop/frame_fingerprint.h"
#include "frontend/desktop/share_painter.h"
#include "platform/sdk/ad_networks.h"

namespace frontend {
namespace {

// Glyphs are baked once at this size and scaled for every text size, so large titles stay sharp.
constexpr float kUiFontPixels = 48.0f;
constexpr float kSmallFontPixels = 16.0f;

// The scripts a player's name may be typed in that the game's font has: Latin with its accents, Greek,
// Cyrillic, Hebrew and Arabic (drawn left to right, unshaped). Others show as the font's missing glyph.
constexpr ImWchar kNameGlyphs[] = {0x0020, 0x024F, 0x0370, 0x03FF, 0x0400, 0x04FF, 0x0590, 0x05FF,
                                   0x0600, 0x06FF, 0x2010, 0x205E, 0x20A0, 0x20BF, 0};

}  // namespace

std::optional<std::filesystem::path> find_ui_font(bool bold) {
    std::vector<std::filesystem::path> roots;
    if (const char* dirs = std::getenv("XDG_DATA_DIRS"); dirs && *dirs) {
        std::string all = dirs;
        for (std::size_t start = 0; start <= all.size();) {
            const std::size_t end = std::min(all.find(':', start), all.size());
            if (end > start) roots.emplace_back(all.substr(start, end - start));
            start = end + 1;
        }
    }
    roots.emplace_back("/usr/local/share");
    roots.emplace_back("/usr/share");
    for (const auto& root : roots)
        for (const char* dir : {"fonts/truetype/dejavu/", "fonts/TTF/", "fonts/dejavu/"}) {
            const auto file = root / dir / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    return std::nullopt;
}

std::unique_ptr<FramePainter> FramePainter::create(services::Log& log, RenderSettings settings) {
    auto painter = std::make_unique<FramePainter>(Key{}, log);
    painter->renderer_ = GlRenderer::create(log, settings);
    if (!painter->renderer_) return nullptr;

    ImGui::SetCurrentContext(painter->imgui_);
    ImGuiIO& io = ImGui::GetIO();
    UiFonts& fonts = painter->fonts_;
    // Glyphs this large need no sub-pixel oversampling, and the atlas no power-of-two height: together
    // they cut it to a quarter of the size.
    io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    ImFontConfig config;
    config.OversampleH = 1;
    if (const auto font = find_ui_font()) {
        fonts.regular = io.Fonts->AddFontFromFileTTF(font->c_str(), kUiFontPixels, &config, kNameGlyphs);
        painter->small_font_ = io.Fonts->AddFontFromFileTTF(font->c_str(), kSmallFontPixels);
        if (const auto bold = find_ui_font(true))
            fonts.bold = io.Fonts->AddFontFromFileTTF(bold->c_str(), kUiFontPixels, &config, kNameGlyphs);
        if (!fonts.regular || !painter->small_font_)
            log.warning(services::cat("ui: font ", font->string(), " does not load; using Dear ImGui's own"));
    } else {
        log.warning("ui: DejaVu Sans not found under /usr/share/fonts (Debian: fonts-dejavu-core); "
                    "using Dear ImGui's own font");
    }
    if (!fonts.regular || !painter->small_font_) {
        io.Fonts->Clear();
        fonts.bold = nullptr;
        painter->small_font_ = fonts.regular = io.Fonts->AddFontDefault();
    }
    painter->ui_ = std::make_unique<UiPainter>(log);
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        log.error("ui: Dear ImGui's OpenGL 3 back-end does not start");
        return nullptr;
    }
    painter->backend_ = true;
    painter->make_font_texture();
    return painter;
}

// The back-end would keep the atlas as RGBA, four times the memory of its one channel of coverage, in
// the program and again in the driver: it makes its device objects with a placeholder atlas instead,
// and the real one goes up as a single channel read as white with that coverage for alpha.
void FramePainter::make_font_texture() {
    ImGuiIO& io = ImGui::GetIO();
    ImFontAtlas* atlas = io.Fonts;
    ImFontAtlas placeholder;
    placeholder.AddFontDefault();
    io.Fonts = &placeholder;
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    io.Fonts = atlas;

    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas->GetTexDataAsAlpha8(&pixels, &width, &height);
    glGenTextures(1, &font_texture_);
    glBindTexture(GL_TEXTURE_2D, font_texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    atlas->SetTexID(ImTextureID(std::uintptr_t(font_texture_)));
    // The glyphs' places stay; their pixels are the driver's now, and the font files are done with.
    atlas->ClearTexData();
    atlas->ClearInputData();
}

FramePainter::FramePainter(Key, services::Log& log) : log_(log) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    imgui_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(imgui_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    io.LogFilename = nullptr;
    if (previous) ImGui::SetCurrentContext(previous);
}

FramePainter::~FramePainter() {
    ImGui::SetCurrentContext(imgui_);
    if (backend_) ImGui_ImplOpenGL3_Shutdown();
    if (font_texture_) glDeleteTextures(1, &font_texture_);
    ui_.reset();
    renderer_.reset();
    ImGui::DestroyContext(imgui_);
}

bool FramePainter::paint(core::Engine& engine, Size size, float dt, std::string_view overlay, Repaint repaint) {
    collect_scene(engine, view_);

    // The UI is laid out first, so that the whole frame can be known before any of it is drawn.
    ImGui::SetCurrentContext(imgui_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(size.width), float(size.height));
    io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    ui_->draw(engine, size, fonts_, *draw, renderer_->settings().own_target);
    if (const auto* ads = engine.find_service<sdk::AdNetworks>()) paint_ads(ads->surface(), size, fonts_, *draw);
    if (const auto* sheets = engine.find_service<android::ShareSheets>()) paint_share_sheet(*sheets, size, fonts_, *draw);
    if (!overlay.empty()) {
        // At the bottom's middle, between the steering and the pedals: the HUD's corners and top edge
        // (level, countdown, pause) stay readable.
        const std::string text(overlay);
        const ImVec2 extent = small_font_->CalcTextSizeA(kSmallFontPixels, 1e9f, 0, text.c_str());
        const ImVec2 at{std::floor((float(size.width) - extent.x) / 2), float(size.height) - extent.y - 12};
        draw->AddRectFilled(ImVec2(at.x - 5, at.y - 4), ImVec2(at.x + extent.x + 5, at.y + extent.y + 4),
                            IM_COL32(0, 0, 0, 160), 4);
        draw->AddText(small_font_, kSmallFontPixels, at, IM_COL32(255, 255, 255, 255), text.c_str());
    }
    ImGui::Render();

    const RenderSettings& settings = renderer_->settings();
    Fingerprint scene;
    scene.add(size.width);
    scene.add(size.height);
    scene.add(settings.shadows);
    scene.add(settings.shadow_map_size);
    scene.add(settings.shadow_interval);
    scene.add(settings.own_target);
    scene.add(settings.resolution_scale);
    scene.add(view_);
    Fingerprint frame = scene;
    frame.add(*ImGui::GetDrawData());
    ui_->add_fills(frame);
    const bool same_view = painted_ && scene.value() == last_view_;
    const bool same = painted_ && frame.value() == last_frame_;
    painted_ = true;
    last_view_ = scene.value();
    last_frame_ = frame.value();
    if (same && repaint == Repaint::WhenChanged) return false;

    renderer_->set_veil(ui_->veil());
    // Only the UI moved (a banner sliding over a still menu): the view drawn last serves again.
    if (!same_view || !renderer_->show_again(size.width, size.height)) renderer_->draw(view_, size.width, size.height);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    return true;
}

}  // namespace frontend
