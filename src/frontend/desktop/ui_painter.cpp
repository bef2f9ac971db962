/*
 * Turns the items of ui::build_draw_list into ImGui draw commands, in list order, so later items
 * cover earlier ones. Opaque plain rectangles become entries of fills_, which callbacks in the
 * draw list point at and clear when the back-end runs it; the list must therefore be rendered
 * before the next draw and while the painter lives. Textures load on first use and stay until the
 * destructor, and names without an image are remembered too. Loading, rendering and destruction
 * need the GL context current.
 */
#include "frontend/desktop/ui_painter.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>
#include <stb_image.h>

#include "frontend/desktop/glyph_atlas.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout.h"

namespace frontend {
namespace {

// Clamps, then rounds to the nearest byte: 0.5 becomes int(127.5 + 0.5) = 128. The extra alpha
// multiplies the colour's own.
ImU32 colour(core::Color c, float alpha = 1.0f) {
    auto byte = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha));
}

ImVec2 im(ui::Vector2 v) { return {v.x, v.y}; }

// Alpha is kept, so a held opaque rectangle can still be drawn as a fill.
core::Color darker(core::Color c) { return {c.r * 0.65f, c.g * 0.65f, c.b * 0.65f, c.a}; }

bool is_shape(std::string_view name) { return name == "circle" || name == "rounded" || name == "wheel"; }

void draw_shape(ImDrawList& out, std::string_view name, const ui::Rect& r, ImU32 col) {
    if (name == "circle") {
        const float radius = std::min(r.width(), r.height()) * 0.5f;
        out.AddCircleFilled(im(r.center()), radius, col, std::clamp(int(radius), 12, 48));
    } else if (name == "wheel") {
        // A steering wheel: a thick rim, a hub and three spokes (left, right, down), as a driver sees it.
        const float radius = std::min(r.width(), r.height()) * 0.5f;
        // With a radius of 100 the rim is 16 thick and stroked at 92, half of it on either side,
        // so its outer edge lands on 100. The spokes are 12 thick and end in the middle of the
        // rim.
        const float rim = radius * 0.16f;
        const ImVec2 c = im(r.center());
        const int segments = std::clamp(int(radius), 24, 64);
        out.AddCircle(c, radius - rim * 0.5f, col, segments, rim);
        const float spoke = rim * 0.75f, reach = radius - rim * 0.5f;
        out.AddLine({c.x - reach, c.y}, {c.x + reach, c.y}, col, spoke);
        out.AddLine(c, {c.x, c.y + reach}, col, spoke);
        out.AddCircleFilled(c, radius * 0.26f, col, segments);
    } else if (name == "rounded") {
        out.AddRectFilled(im(r.min), im(r.max), col, std::min(r.width(), r.height()) * 0.25f);
    } else {
        out.AddRectFilled(im(r.min), im(r.max), col);
    }
}

// The rectangle of an image that keeps its sprite's shape, centred in r.
ui::Rect fit(const ui::Rect& r, float aspect) {
    // An aspect or height of zero would divide by zero below. For a 200x100 rectangle, aspect 1
    // gives 100x100 and aspect 4 gives 200x50.
    if (aspect <= 0 || r.height() <= 0) return r;
    const ui::Vector2 c = r.center();
    float w = r.width(), h = r.height();
    if (w / h > aspect) w = h * aspect;
    else h = w / aspect;
    return {{c.x - w / 2, c.y - h / 2}, {c.x + w / 2, c.y + h / 2}};
}

// Relies on TextAlign counting row by row, three columns to a row: value 5 gives column 2 and row
// 1, the right edge at middle height. Text larger than r sticks out on the side away from its
// alignment, or on both when centred.
ImVec2 aligned(ui::TextAlign a, const ui::Rect& r, ImVec2 size) {
    const int column = int(a) % 3, row = int(a) / 3;
    const float x = column == 0 ? r.min.x : (column == 1 ? (r.min.x + r.max.x - size.x) / 2 : r.max.x - size.x);
    const float y = row == 0 ? r.min.y : (row == 1 ? (r.min.y + r.max.y - size.y) / 2 : r.max.y - size.y);
    return {x, y};
}

}  // namespace

// Does nothing without an atlas, so painting works with fonts alone.
void UiFonts::need(std::string_view text) const {
    if (glyphs) glyphs->need(text);
}

// Runs while the back-end renders the list, not during draw. The data is the address of an entry
// in fills_, which must not have been cleared by then.
void UiPainter::fill_callback(const ImDrawList*, const ImDrawCmd* command) {
    const auto& f = *static_cast<const Fill*>(command->UserCallbackData);
    // The back-end sets its own scissor box again for the next command.
    glScissor(f.x, f.y, f.width, f.height);
    // A clear ignores blending, which is why draw sends just opaque colours here.
    glClearColor(f.color.r, f.color.g, f.color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The first translucent plain image over the whole screen, when all below it is plain colour (shapes,
// fills, texts) that can take the veil's colour in the same way as the 3D view; else items.size().
std::size_t UiPainter::find_veil(const core::Engine& engine, const std::vector<ui::DrawItem>& items,
                                 ui::Vector2 screen) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ui::DrawItem& item = items[i];
        // Text takes its colour from its vertices, which lay_veil can change, so it may lie under
        // a veil.
        if (item.kind == ui::DrawKind::Text) continue;
        const ui::Image* image = item.image();
        // A texture's pixels are multiplied by the vertex colour and cannot be mixed towards the
        // veil that way, so a sprite, or an item that is neither text nor image, ends the search.
        // Asking for the sprite may load it.
        if (!image || sprite(engine, image->sprite)) return items.size();
        const ui::Rect& r = item.rect;
        // A partly filled image does not cover the screen, even when its rectangle does.
        const bool whole = image->type != ui::ImageType::Filled || image->fill_amount() >= 1.0f;
        if (whole && !is_shape(image->sprite) && item.color.a > 0 && item.color.a < 1 && r.min.x <= 0 &&
            r.min.y <= 0 && r.max.x >= screen.x && r.max.y >= screen.y)
            return i;
    }
    return items.size();
}

// Over a colour c, a veil of colour v and alpha a gives mix(c, v, a); what is drawn under the veil takes
// that colour (its own alpha kept) over a 3D view that has taken it too, which is the same picture.
void UiPainter::lay_veil(core::Color veil, ImDrawList& out) {
    // Must run before anything above the veil is added, since it recolours the whole vertex buffer
    // as it stands, along with the fills so far. A channel of 0.2 under a black veil of alpha 0.5
    // becomes 0.2 + (0 - 0.2) * 0.5 = 0.1.
    veil_ = veil;
    const auto mix = [a = veil.a](float c, float v) { return c + (v - c) * a; };
    for (Fill& f : fills_) f.color = {mix(f.color.r, veil.r), mix(f.color.g, veil.g), mix(f.color.b, veil.b), f.color.a};
    // Takes one channel out of the packed colour, mixes it on the 0 to 255 scale and puts it back
    // in place: 200 under a black veil of alpha 0.5 becomes 100.
    const auto byte = [&](ImU32 c, int shift, float v) {
        return ImU32(std::lround(mix(float(c >> shift & 0xFF), v * 255.0f))) << shift;
    };
    for (ImDrawVert& v : out.VtxBuffer)
        v.col = byte(v.col, IM_COL32_R_SHIFT, veil.r) | byte(v.col, IM_COL32_G_SHIFT, veil.g) |
                byte(v.col, IM_COL32_B_SHIFT, veil.b) | (v.col & IM_COL32_A_MASK);
}

void UiPainter::add_fills(Fingerprint& frame) const {
    for (const Fill& f : fills_) {
        frame.add(f.x);
        frame.add(f.y);
        frame.add(f.width);
        frame.add(f.height);
        frame.add(f.color);
    }
    // The veil is not in the draw list at all, so a fade that changes nothing else would go
    // unnoticed without this.
    frame.add(veil_);
}

// glDeleteTextures acts on the current context, so the painter has to go before the context does.
UiPainter::~UiPainter() {
    for (auto& [name, texture] : textures_) glDeleteTextures(1, &texture.id);
}

// Looks in the cache, then among the names known to fail, and touches the disk just once for a
// name; an image added later is not picked up. The pointer returned stays valid as more textures
// load, because a std::map does not move its entries.
const UiPainter::Texture* UiPainter::sprite(const core::Engine& engine, const std::string& name) {
    if (name.empty() || is_shape(name)) return nullptr;
    if (auto it = textures_.find(name); it != textures_.end()) return &it->second;
    if (missing_.count(name)) return nullptr;
    const auto path = engine.resources().path_of("sprites/" + name + ".png");
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = nullptr;
    std::error_code ec;
    // The 4 asks stb_image for RGBA whatever the file holds, which the upload below counts on.
    if (path && std::filesystem::is_regular_file(*path, ec)) pixels = stbi_load(path->c_str(), &w, &h, &n, 4);
    if (!pixels) {
        missing_.insert(name);
        // stb_image's reason is added when the path exists; otherwise no decoding was tried and
        // the reason would be an old one.
        log_.info(services::cat("ui: sprite \"", name, "\" has no image ",
                                path ? path->string() : std::string("(bad name)"),
                                path && std::filesystem::exists(*path, ec) ? services::cat(" (", stbi_failure_reason(), ")") : "",
                                "; drawn as a plain rectangle"));
        return nullptr;
    }
    Texture t{0, w, h};
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // No mipmaps are uploaded, and with GL's default minifying filter the texture would be
    // incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps the filter from blending in the opposite edge at the sprite's border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    stbi_image_free(pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    return &textures_.emplace(name, t).first->second;
}

void UiPainter::draw(core::Engine& engine, Size screen, const UiFonts& fonts, ImDrawList& out, bool veil_allowed) {
    const ui::Vector2 screen_size{float(screen.width), float(screen.height)};
    // Without this, a frame with no veil would still report the last one.
    veil_ = {0, 0, 0, 0};

    const auto* events = engine.find_service<ui::EventSystem>();
    const std::vector<ui::DrawItem> items = ui::build_draw_list(engine, screen_size);
    const std::size_t veil = veil_allowed ? find_veil(engine, items, screen_size) : items.size();
    // Ends the life of the entries that the previous draw list's callbacks point at.
    fills_.clear();
    // Pixels whose centres lie inside the rectangle, as the rasteriser would fill them.
    const auto fill = [&](const ui::Rect& r, core::Color c) {
        // A pixel's centre is at its index plus 0.5. An edge at 10.5 gives 10 both as a start and
        // as an end, so of two rectangles meeting there just the right one fills pixel 10: no gap
        // and no overlap.
        const auto edge = [](float v, int limit) { return std::clamp(int(std::ceil(v - 0.5f)), 0, limit); };
        const int x0 = edge(r.min.x, screen.width), x1 = edge(r.max.x, screen.width);
        const int y0 = edge(r.min.y, screen.height), y1 = edge(r.max.y, screen.height);
        if (x1 <= x0 || y1 <= y0) return;
        // GL counts y from the bottom: on a screen 1080 high, rows 100 to 300 from the top start
        // at y = 780 and are 200 high.
        fills_.push_back({x0, screen.height - y1, x1 - x0, y1 - y0, c});
        out.AddCallback(&UiPainter::fill_callback, &fills_.back());
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ui::DrawItem& item = items[i];
        const ui::Rect& r = item.rect;
        // The veil itself adds no geometry. What is already in the list takes its colour now;
        // items after it keep their own.
        if (i == veil) {
            lay_veil(item.color, out);
            continue;
        }
        switch (item.kind) {
        case ui::DrawKind::Image: {
            const ui::Image& image = *item.image();
            // A held control (a pedal, a button while pressed) shows it: darker, with a light rim. A
            // button's own pressed tint is already in its colour.
            const bool held = events && events->held(image.game_object());
            const ImU32 col = colour(held && !item.button ? darker(item.color) : item.color);
            const Texture* tex = sprite(engine, image.sprite);
            const ui::Rect area = image.preserve_aspect && tex ? fit(r, float(tex->width) / float(tex->height)) : r;
            if (image.type == ui::ImageType::Filled && image.fill_amount() < 1.0f) {
                const auto fan = ui::fill_shape(image, area);
                // Fewer than three points make no triangle; leaving here skips the held rim as
                // well.
                if (fan.size() < 3) break;
                // ImGui multiplies vertex colour by a texture even for plain shapes; the atlas's
                // white pixel leaves the colour as it is.
                const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
                if (tex) out.PushTextureID(ImTextureID(std::uintptr_t(tex->id)));
                const int triangles = int(fan.size()) - 2;
                // The counts must match what is written below. A fan of 5 points has 3 triangles,
                // so 9 indices and 5 vertices.
                out.PrimReserve(triangles * 3, int(fan.size()));
                // Read after PrimReserve, which may start a new vertex offset and reset the index,
                // and before PrimWriteVtx, which advances it.
                const auto base = ImDrawIdx(out._VtxCurrentIdx);
                for (const ui::FillVertex& v : fan) out.PrimWriteVtx(im(v.position), tex ? im(v.uv) : white, col);
                for (int i = 1; i <= triangles; ++i) {
                    out.PrimWriteIdx(base);
                    out.PrimWriteIdx(ImDrawIdx(base + i));
                    out.PrimWriteIdx(ImDrawIdx(base + i + 1));
                }
                if (tex) out.PopTextureID();
            } else if (tex) {
                out.AddImage(ImTextureID(std::uintptr_t(tex->id)), im(area.min), im(area.max), {0, 0}, {1, 1}, col);
            } else if (!is_shape(image.sprite) && (col >> IM_COL32_A_SHIFT & 0xFF) == 0xFF) {
                // Opaque means a packed alpha of 255, so 0.999 counts as well. Anything less needs
                // blending, which a clear cannot do.
                fill(area, held && !item.button ? darker(item.color) : item.color);
            } else {
                draw_shape(out, image.sprite, area, col);
            }
            // The rim follows the control's whole rectangle, not the fitted sprite. It is 4% of
            // the height and at least 2 pixels: 4 for a height of 100.
            if (held) out.AddRect(im(r.min), im(r.max), IM_COL32(255, 255, 255, 230), 0, 0, std::max(2.0f, r.height() * 0.04f));
            break;
        }
        case ui::DrawKind::RawImage: {
            const ui::RawImage& raw = *item.raw_image();
            const ImU32 col = colour(item.color);
            if (const Texture* tex = sprite(engine, raw.texture))
                out.AddImage(ImTextureID(std::uintptr_t(tex->id)), im(r.min), im(r.max), im(raw.uv_rect.min),
                             im(raw.uv_rect.max), col);
            else
                draw_shape(out, raw.texture, r, col);
            break;
        }
        case ui::DrawKind::Text: {
            const ui::Text& text = *item.text();
            if (text.text.empty()) break;
            fonts.need(text.text);
            ImFont* font = text.bold && fonts.bold ? fonts.bold : fonts.regular;
            const float size = float(text.font_size) * item.scale;
            if (!font || size < 1) break;
            const char* begin = text.text.c_str();
            const char* end = begin + text.text.size();
            // ImGui takes a wrap width of 0 as no wrapping, so an empty rectangle still gets 1.
            const float wrap = std::max(r.width(), 1.0f);
            const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, wrap, begin, end);
            const ImVec2 at = aligned(text.alignment, r, extent);
            // Lines of a wrapped text align as the whole does, line by line.
            const int column = int(text.alignment) % 3;
            // ImGui starts wrapped lines at the same x, which is right for left-aligned text; the
            // other columns are placed by the loop below.
            if (column == 0) {
                out.AddText(font, size, at, colour(item.color), begin, end, wrap);
                break;
            }
            float y = at.y;
            const char* line = begin;
            while (line < end) {
                // This call wants a scale relative to the font's own size, unlike CalcTextSizeA,
                // which wants pixels.
                const char* stop = font->CalcWordWrapPositionA(size / font->FontSize, line, end, wrap);
                // Moves on even when nothing fits the width; otherwise the loop would not end.
                if (stop == line) stop = line + 1;
                // Kept before trailing blanks are trimmed, so those are skipped and not measured
                // or drawn on the next line.
                const char* next = stop;
                while (stop > line && (stop[-1] == ' ' || stop[-1] == '\n')) --stop;
                // The wrap position may lie beyond a newline, so the line is cut at the first one:
                // "ab\ncd" that fits the width draws "ab" and goes on at "cd".
                if (const char* nl = static_cast<const char*>(std::memchr(line, '\n', std::size_t(stop - line)))) {
                    stop = nl;
                    next = nl + 1;
                }
                const ImVec2 w = font->CalcTextSizeA(size, 1e9f, 0, line, stop);
                const float x = column == 1 ? (r.min.x + r.max.x - w.x) / 2 : r.max.x - w.x;
                out.AddText(font, size, {x, y}, colour(item.color), line, stop);
                // The same line height CalcTextSizeA uses, so the lines fill the extent that set
                // at.y.
                y += size;
                line = next;
                while (line < end && *line == ' ') ++line;
            }
            break;
        }
        case ui::DrawKind::Particles: {
            const ui::ParticleEffect& effect = *item.particles();
            const Texture* tex = sprite(engine, effect.sprite);
            const ui::Vector2 c = r.center();
            for (const ui::Particle& p : effect.particles()) {
                const ImVec2 at{c.x + p.position.x * item.scale, c.y + p.position.y * item.scale};
                // Tiny particles keep a half size of 0.75 pixels, so they stay visible at 1.5
                // across.
                const float half = std::max(0.5f * effect.size_of(p) * item.scale, 0.75f);
                const ImU32 col = colour(effect.color_of(p), item.color.a);
                if (tex)
                    out.AddImage(ImTextureID(std::uintptr_t(tex->id)), {at.x - half, at.y - half},
                                 {at.x + half, at.y + half}, {0, 0}, {1, 1}, col);
                else
                    out.AddCircleFilled(at, half, col, 10);
            }
            break;
        }
        }
    }
}

}  // namespace frontend
