#pragma once
// What one frame shows, read from the engine: the camera that draws, the light, the environment and
// every visible mesh with its world matrix. Plain data, so it can be checked without a GL context.

#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/engine.h"
#include "platform/core/render_components.h"

namespace frontend {

struct DrawItem {
    glm::mat4 model{1.0f};
    core::Mesh mesh = core::Mesh::Box;
    core::Color color;
    core::Pattern pattern = core::Pattern::None;
    float pattern_scale = 1.0f;
    bool emissive = false;
    bool cast_shadows = true;
};

// A particle of an effect in the world, drawn as a round point facing the camera.
struct WorldParticle {
    glm::vec3 position{0.0f};
    float size = 0;  // metres across
    core::Color color;
};

struct SceneView {
    // The camera with the highest depth wins (every camera clears the whole screen, so the ones below
    // it would be painted over); among equals the one tagged "MainCamera", then the first in the tree.
    bool has_camera = false;
    glm::vec3 eye{0.0f};
    glm::mat4 view{1.0f};  // world to camera space: +X right, +Y up, +Z ahead (left-handed)
    float field_of_view = 60.0f;
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    core::Color background = core::Color::black();

    bool has_light = false;
    glm::vec3 light_direction{0.0f, -1.0f, 0.0f};  // the way the light travels
    glm::vec3 light_color{0.0f};                   // colour times intensity

    glm::vec3 ambient{0.43f, 0.45f, 0.51f};
    glm::vec3 fog_color{0.7f, 0.78f, 0.86f};
    float fog_density = 0.0f;

    std::vector<DrawItem> items;
    // The live particles of the active, enabled effects in the world (not on a canvas).
    std::vector<WorldParticle> particles;

    // What each component type is to the view (a mesh, a camera, ... or nothing), learnt from the first
    // component of the type: a scene holds thousands of components and few of them are drawn.
    std::unordered_map<const std::type_info*, std::uint8_t> component_kinds;

    // Perspective for a target of width x height pixels.
    glm::mat4 projection(int width, int height) const;
};

// Reads the active scene and the survivors; inactive objects and disabled components are left out. An
// enabled ui::Animator on an object outside the canvases poses that object and its children.
// Reuses out's storage between frames.
void collect_scene(core::Engine& engine, SceneView& out);

}  // namespace frontend
