/*
 * Works out small tiling textures on the CPU, one colour per texel, and packs them as 8-bit RGBA.
 * make_pattern walks the grid row by row and asks texel for each colour; texel builds its shapes
 * from the texel's place in 0..1 and its grain from hash and value_noise. Nothing is kept between
 * calls and the noise seeds are constants, so a pattern comes out the same on each run.
 */
#include "frontend/desktop/patterns.h"

#include <algorithm>
#include <cmath>

namespace frontend {
namespace {

constexpr int N = kPatternSize;

// Deterministic per-cell noise in 0..1, periodic in the texture so repeats join without seams.
float hash(int x, int y, int seed) {
    // The double modulo brings negative coordinates into range too, so -1 becomes 63. The
    // arithmetic is unsigned because it is meant to wrap on overflow.
    std::uint32_t h = std::uint32_t((x % N + N) % N) * 374761393u + std::uint32_t((y % N + N) % N) * 668265263u +
                      std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Value noise of `cells` cells across the texture, smoothly interpolated and wrapping.
float value_noise(int x, int y, int cells, int seed) {
    const float fx = float(x) * float(cells) / float(N), fy = float(y) * float(cells) / float(N);
    const int x0 = int(fx), y0 = int(fy);
    const float tx = fx - float(x0), ty = fy - float(y0);
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    // Corners wrap at the cell count: with 4 cells, x = 63 lies in cell 3 and its right neighbour,
    // cell 4, reads corner 0, which joins the edges.
    auto at = [&](int cx, int cy) { return hash(cx % cells * 7, cy % cells * 13, seed); };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Adding a half rounds to nearest: 0.45 gives 114.75, stored as 115.
std::uint8_t unorm(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

struct Rgb {
    float r, g, b;
};

Rgb texel(core::Pattern pattern, int x, int y) {
    const float u = (float(x) + 0.5f) / float(N), v = (float(y) + 0.5f) / float(N);
    switch (pattern) {
    case core::Pattern::None:
        return {1, 1, 1};
    case core::Pattern::Checker: {
        const bool light = (u < 0.5f) == (v < 0.5f);
        return light ? Rgb{1, 1, 1} : Rgb{0.55f, 0.55f, 0.55f};
    }
    case core::Pattern::Stripes:
        return v < 0.5f ? Rgb{1, 1, 1} : Rgb{0.45f, 0.45f, 0.45f};
    case core::Pattern::Windows: {
        // One storey and one bay per repeat: a pane with a lighter sill, set in the wall's colour.
        const bool pane = u > 0.18f && u < 0.82f && v > 0.22f && v < 0.82f;
        if (!pane) return v > 0.16f && v < 0.22f && u > 0.14f && u < 0.86f ? Rgb{0.85f, 0.85f, 0.85f} : Rgb{1, 1, 1};
        const float sheen = 0.1f * (v - 0.22f) / 0.6f + (u + v > 1.05f && u + v < 1.2f ? 0.12f : 0.0f);
        return {0.28f + sheen, 0.36f + sheen, 0.48f + sheen};
    }
    case core::Pattern::Asphalt: {
        const float grain = 0.88f + 0.12f * hash(x, y, 1);
        const float patch = 0.92f + 0.08f * value_noise(x, y, 4, 2);
        const float g = grain * patch;
        return {g, g, g};
    }
    case core::Pattern::Grass: {
        // Since 3 and 64 share no factor, y * 3 still reaches a different noise row for each y.
        const float blade = 0.8f + 0.2f * hash(x, y * 3, 3);
        const float patch = 0.85f + 0.15f * value_noise(x, y, 4, 4);
        const float g = blade * patch;
        return {g * 0.95f, g, g * 0.9f};
    }
    case core::Pattern::Snow: {
        const float drift = 0.93f + 0.07f * value_noise(x, y, 4, 5);
        // Roughly 3% of texels sparkle; sums above 1 are clamped by unorm.
        const float sparkle = hash(x, y, 6) > 0.97f ? 0.05f : 0.0f;
        return {drift - 0.02f + sparkle, drift - 0.01f + sparkle, drift + sparkle};
    }
    }
    return {1, 1, 1};
}

}  // namespace

std::vector<std::uint8_t> make_pattern(core::Pattern pattern) {
    std::vector<std::uint8_t> pixels(std::size_t(N) * N * 4);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const Rgb c = texel(pattern, x, y);
            std::uint8_t* p = &pixels[(std::size_t(y) * N + std::size_t(x)) * 4];
            p[0] = unorm(c.r);
            p[1] = unorm(c.g);
            p[2] = unorm(c.b);
            p[3] = 255;
        }
    return pixels;
}

}  // namespace frontend
