#pragma once
// What a frame shows, folded into one number: two frames with the same fingerprint are the same
// picture, so a window need not paint and show a screen that has not changed (a menu, the consent
// screen, a paused game) again.

#include <cstdint>

#include "frontend/desktop/scene_view.h"

struct ImDrawData;

namespace frontend {

// A 64-bit hash of the values given, eight bytes at a time, field by field (never over padding).
class Fingerprint {
public:
    void add_bytes(const void* data, std::size_t size);
    template <class T>
    void add(const T& value) {
        add_bytes(&value, sizeof value);
    }
    void add(const glm::mat4& m);
    void add(glm::vec3 v);
    void add(core::Color c);
    void add(const SceneView& view);
    // The UI's vertices, indices and commands; a command's callback data is not followed (the caller
    // adds what its callbacks draw).
    void add(const ImDrawData& ui);
    std::uint64_t value() const { return hash_; }

private:
    void mix(std::uint64_t word);

    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace frontend
