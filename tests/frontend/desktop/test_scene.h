#pragma once
// A small driving scene for the front-end's tests: grass, a road along +Z, a bus made of primitives at
// the origin, a camera behind it, a sun and light fog.

#include <glm/glm.hpp>

#include "frontend/desktop/scene_view.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/render_components.h"
#include "scenes/props.h"

namespace desktop_test {

inline constexpr core::Color kSky = core::Color::rgb(120, 170, 230);

inline void build_street(core::Scene& s) {
    auto& camera = s.create("Main Camera");
    camera.set_tag("MainCamera");
    camera.transform().set_position({0, 6, -16});
    camera.transform().look_at({0, 1.5f, 4});
    camera.add_component<core::Camera>().background = kSky;

    auto& sun = s.create("Sun");
    sun.transform().set_euler_angles({50, 30, 0});
    sun.add_component<core::DirectionalLight>().intensity = 0.9f;
    auto& env = s.create("Environment").add_component<core::Environment>();
    env.fog_density = 0.002f;

    auto& ground = s.create("Ground");
    ground.transform().set_local_scale({40, 1, 40});
    ground.transform().set_position({0, -0.02f, 0});
    auto& grass = ground.add_component<core::MeshRenderer>();
    grass.mesh = core::Mesh::Plane;
    grass.color = core::Color::rgb(90, 150, 70);
    grass.pattern = core::Pattern::Grass;
    grass.cast_shadows = false;

    scenes::props::road(s.create("Road"), 300, 8);
    auto& bus = s.create("Bus");
    bus.set_tag("Player");
    scenes::props::bus(bus);
}

// Where a world point lands in a width x height image (pixels from the top-left).
inline glm::vec2 project(const frontend::SceneView& view, glm::vec3 world, int width, int height) {
    const glm::vec4 clip = view.projection(width, height) * view.view * glm::vec4(world, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * float(width), (0.5f - ndc.y * 0.5f) * float(height)};
}

inline bool on_screen(glm::vec2 p, int width, int height) {
    return p.x >= 0 && p.y >= 0 && p.x < float(width) && p.y < float(height);
}

struct Rgb {
    int r, g, b;
};

// Black outside the image (a point the test computed off the screen fails its colour check).
inline Rgb pixel(const std::vector<std::uint8_t>& rgba, int width, glm::vec2 at) {
    const int height = width > 0 ? int(rgba.size() / 4 / std::size_t(width)) : 0;
    if (!on_screen(at, width, height)) return {0, 0, 0};
    const std::size_t i = (std::size_t(at.y) * std::size_t(width) + std::size_t(at.x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

inline bool near(Rgb a, core::Color b, int tolerance = 3) {
    return std::abs(a.r - int(b.r * 255 + 0.5f)) <= tolerance && std::abs(a.g - int(b.g * 255 + 0.5f)) <= tolerance &&
           std::abs(a.b - int(b.b * 255 + 0.5f)) <= tolerance;
}
inline bool grey(Rgb c) { return std::abs(c.r - c.g) < 18 && std::abs(c.g - c.b) < 22 && c.r > 35 && c.r < 190; }
inline bool yellow(Rgb c) { return c.r > 140 && c.g > 90 && c.b < 90 && c.r - c.b > 100; }

inline std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

}  // namespace desktop_test
