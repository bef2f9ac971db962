#pragma once
// The UI's fonts, baked by Dear ImGui into one atlas and uploaded as white with coverage as alpha: DejaVu
// Sans and its bold face at one large size (scaled for every text size) and a small size for the overlay. The
// large faces hold ASCII from the start; any other character a text needs (a player's name typed with an
// accent or in Cyrillic, say) is noted while the frame is laid out and baked in before it is drawn, so
// the atlas holds the characters shown and not whole scripts.

#include <bitset>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "frontend/desktop/gl.h"
#include "platform/services/log.h"

struct ImFont;

namespace frontend {

class GlyphAtlas {
    struct Key {
        explicit Key() = default;
    };

public:
    // Into the current Dear ImGui context, whose OpenGL back-end has started; falls back to Dear ImGui's
    // own font (logged) when DejaVu Sans is not there.
    static std::unique_ptr<GlyphAtlas> create(services::Log& log);
    GlyphAtlas(Key, services::Log& log) : log_(log) {}
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Valid until the next take_in_needed() that bakes.
    ImFont* regular() const { return regular_; }
    ImFont* bold() const { return bold_; }  // null without a bold face
    ImFont* small() const { return small_; }

    // Notes the characters of a UTF-8 text that the large faces have not been asked for yet.
    void need(std::string_view text);
    // Bakes the atlas again with the characters noted since the last bake; true when it did, and the
    // frame laid out with the old fonts must be laid out again.
    bool take_in_needed();
    // Whether the regular face draws that character (and not its stand-in for missing ones).
    bool has(char32_t c) const;

private:
    bool bake();
    // Bakes, else falls back to Dear ImGui's own font (logged), and uploads.
    void bake_and_upload();
    void upload();

    services::Log& log_;
    std::optional<std::filesystem::path> regular_file_, bold_file_;
    std::bitset<0x10000> asked_;  // characters baked or tried (the face may not have them)
    std::vector<std::uint16_t> ranges_;
    bool pending_ = false;
    ImFont* regular_ = nullptr;
    ImFont* bold_ = nullptr;
    ImFont* small_ = nullptr;
    GLuint texture_ = 0;
};

}  // namespace frontend
