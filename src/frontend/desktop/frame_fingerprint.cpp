/*
 * Folds a frame's scene and UI into a running 64-bit hash. The overloads break their values into
 * plain fields that reach mix() through add_bytes(). The result depends on order, so frames to be
 * compared must be added in the same sequence. A field newly added to a view, item or particle has
 * to be added here too, or a change in it alone goes unnoticed.
 */
#include "frontend/desktop/frame_fingerprint.h"

#include <cstring>

#include <imgui.h>

#include <glm/gtc/type_ptr.hpp>

namespace frontend {

// Multiplying by an odd number loses nothing but carries changes only towards the high bits; the
// shift brings them back down to the low half.
void Fingerprint::mix(std::uint64_t word) {
    hash_ = (hash_ ^ word) * 0x9E3779B97F4A7C15ull;
    hash_ ^= hash_ >> 32;
}

void Fingerprint::add_bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; size >= 8; p += 8, size -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        mix(word);
    }
    if (size > 0) {
        // The tail is padded with zeros and its length goes into the top byte, so three zero bytes
        // and four hash differently. A vec3 is 12 bytes: x and y fill one word, z is a tail of 4.
        std::uint64_t word = 0;
        std::memcpy(&word, p, size);
        mix(word ^ (std::uint64_t(size) << 56));
    }
}

void Fingerprint::add(const glm::mat4& m) { add_bytes(glm::value_ptr(m), sizeof(float) * 16); }

void Fingerprint::add(glm::vec3 v) { add_bytes(glm::value_ptr(v), sizeof(float) * 3); }

void Fingerprint::add(core::Color c) {
    const float rgba[] = {c.r, c.g, c.b, c.a};
    add_bytes(rgba, sizeof rgba);
}

void Fingerprint::add(const SceneView& view) {
    add(view.has_camera);
    add(view.eye);
    add(view.view);
    add(view.field_of_view);
    add(view.near_clip);
    add(view.far_clip);
    add(view.background);
    add(view.has_light);
    add(view.light_direction);
    add(view.light_color);
    add(view.ambient);
    add(view.fog_color);
    add(view.fog_density);
    // The count goes in before the elements, which marks where the items end and the particles
    // begin.
    add(view.items.size());
    for (const DrawItem& item : view.items) {
        add(item.model);
        add(item.mesh);
        add(item.color);
        add(item.pattern);
        add(item.pattern_scale);
        add(item.emissive);
        add(item.cast_shadows);
    }
    add(view.particles.size());
    for (const WorldParticle& p : view.particles) {
        add(p.position);
        add(p.size);
        add(p.color);
    }
}

void Fingerprint::add(const ImDrawData& ui) {
    add(ui.DisplaySize.x);
    add(ui.DisplaySize.y);
    for (int l = 0; l < ui.CmdListsCount; ++l) {
        const ImDrawList& list = *ui.CmdLists[l];
        static_assert(sizeof(ImDrawVert) == 5 * 4, "a vertex without padding");
        add_bytes(list.VtxBuffer.Data, std::size_t(list.VtxBuffer.Size) * sizeof(ImDrawVert));
        add_bytes(list.IdxBuffer.Data, std::size_t(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& c : list.CmdBuffer) {
            // Commands are added by field, as hashing the whole struct would take in padding and
            // the callback data.
            add_bytes(&c.ClipRect, sizeof c.ClipRect);
            add(c.TextureId);
            add(c.VtxOffset);
            add(c.IdxOffset);
            add(c.ElemCount);
            add(c.UserCallback);
        }
    }
}

}  // namespace frontend
