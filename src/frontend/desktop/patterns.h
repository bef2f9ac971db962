#pragma once
// The small procedural textures behind core::Pattern: RGBA maps that multiply the material's colour,
// one repeat per texture, tiling seamlessly.

#include <cstdint>
#include <vector>

#include "platform/core/render_components.h"

namespace frontend {

inline constexpr int kPatternSize = 64;
inline constexpr int kPatternCount = 7;  // core::Pattern::None .. Snow, one texture layer each

// kPatternSize x kPatternSize RGBA pixels, rows from v = 0 upwards.
std::vector<std::uint8_t> make_pattern(core::Pattern pattern);

}  // namespace frontend
