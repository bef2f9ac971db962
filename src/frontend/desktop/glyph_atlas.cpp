#include "frontend/desktop/glyph_atlas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>
#include <backends/imgui_impl_opengl3.h>

namespace frontend {
namespace {

// Glyphs are baked once at this size and scaled for every text size, so large titles stay sharp.
constexpr float kUiFontPixels = 48.0f;
constexpr float kOverlayFontPixels = 16.0f;

// What the game's own texts are written in. Any other character (a name typed with an accent) is baked
// in when a text first needs it, since a glyph at the large size holds kilobytes in the driver.
constexpr char32_t kFirstRange[2] = {0x0020, 0x007E};
constexpr ImWchar kOverlayRanges[] = {0x0020, 0x007E, 0};

// DejaVu Sans (or its bold face) from the system's fonts, when it is installed.
std::optional<std::filesystem::path> find_ui_font(bool bold = false) {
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

}  // namespace

std::unique_ptr<GlyphAtlas> GlyphAtlas::create(services::Log& log) {
    auto atlas = std::make_unique<GlyphAtlas>(Key{}, log);
    atlas->regular_file_ = find_ui_font();
    if (atlas->regular_file_) atlas->bold_file_ = find_ui_font(true);
    else
        log.warning("ui: DejaVu Sans not found under /usr/share/fonts (Debian: fonts-dejavu-core); "
                    "using Dear ImGui's own font");
    for (char32_t c = kFirstRange[0]; c <= kFirstRange[1]; ++c) atlas->asked_.set(c);

    // The back-end would keep an atlas as RGBA, four times the memory of its one channel of coverage,
    // in the program and again in the driver: it makes its device objects with a placeholder atlas
    // instead, and ours goes up as a single channel read as white with that coverage for alpha.
    ImGuiIO& io = ImGui::GetIO();
    ImFontAtlas* fonts = io.Fonts;
    ImFontAtlas placeholder;
    placeholder.AddFontDefault();
    io.Fonts = &placeholder;
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    io.Fonts = fonts;

    atlas->bake_and_upload();
    return atlas;
}

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void GlyphAtlas::need(std::string_view text) {
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end) {
        unsigned int c = 0;
        at += ImTextCharFromUtf8(&c, at, end);
        if (c < asked_.size() && !asked_[c]) {
            asked_.set(c);
            pending_ = true;
        }
    }
}

bool GlyphAtlas::take_in_needed() {
    if (!pending_) return false;
    pending_ = false;
    if (!regular_file_) return false;  // Dear ImGui's own font has what it has
    bake_and_upload();
    return true;
}

void GlyphAtlas::bake_and_upload() {
    if (!bake()) {
        log_.warning(services::cat("ui: font ", regular_file_->string(), " does not load; using Dear ImGui's own"));
        regular_file_.reset();
        bake();
    }
    upload();
}

bool GlyphAtlas::has(char32_t c) const {
    return regular_ && c <= 0xFFFF && regular_->FindGlyphNoFallback(ImWchar(c)) != nullptr;
}

// The atlas made again from the font files, with every character asked for so far. False when a face
// does not load (the atlas then holds nothing).
bool GlyphAtlas::bake() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    regular_ = bold_ = small_ = nullptr;
    if (!regular_file_) {
        regular_ = small_ = atlas.AddFontDefault();
        return true;
    }
    ranges_.clear();
    for (std::size_t c = 1; c < asked_.size(); ++c) {
        if (!asked_[c]) continue;
        std::size_t last = c;
        while (last + 1 < asked_.size() && asked_[last + 1]) ++last;
        ranges_.push_back(std::uint16_t(c));
        ranges_.push_back(std::uint16_t(last));
        c = last;
    }
    ranges_.push_back(0);
    // Glyphs this large need no sub-pixel oversampling, and the atlas no power-of-two height: together
    // they cut it to a quarter of the size.
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    ImFontConfig config;
    config.OversampleH = 1;
    static_assert(std::is_same_v<ImWchar, std::uint16_t>);
    const ImWchar* ranges = ranges_.data();
    regular_ = atlas.AddFontFromFileTTF(regular_file_->c_str(), kUiFontPixels, &config, ranges);
    small_ = atlas.AddFontFromFileTTF(regular_file_->c_str(), kOverlayFontPixels, nullptr, kOverlayRanges);
    if (bold_file_) bold_ = atlas.AddFontFromFileTTF(bold_file_->c_str(), kUiFontPixels, &config, ranges);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    if (regular_ && small_) atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    if (pixels) return true;
    atlas.Clear();
    regular_ = bold_ = small_ = nullptr;
    return false;
}

void GlyphAtlas::upload() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    if (texture_) glDeleteTextures(1, &texture_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // White with the glyphs' coverage as alpha, in four channels: llvmpipe samples one swizzled channel
    // on a slower path, which in a HUD's texts cost a twentieth of the frame, for a megabyte more.
    const std::size_t count = std::size_t(width) * std::size_t(height);
    std::vector<unsigned char> white(count * 4, 255);
    for (std::size_t i = 0; i < count; ++i) white[i * 4 + 3] = pixels[i];
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    atlas.SetTexID(ImTextureID(std::uintptr_t(texture_)));
    // The glyphs' places stay; their pixels are the driver's now, and the font files are done with.
    atlas.ClearTexData();
    atlas.ClearInputData();
}

}  // namespace frontend
