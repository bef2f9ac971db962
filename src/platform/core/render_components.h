#pragma once
// What the renderer draws: primitive meshes with a material, one directional light, and the scene's
// environment (ambient light and fog). Data only; the desktop front-end draws it, headless runs ignore it.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace core {

enum class Mesh { Box, Cylinder, Sphere, Plane, Quad, Capsule, Cone };

// A small procedural pattern on top of the material's colour.
enum class Pattern { None, Checker, Stripes, Windows, Asphalt, Grass, Snow };

class MeshRenderer : public Component {
public:
    Mesh mesh = Mesh::Box;
    Color color = Color::white();
    Pattern pattern = Pattern::None;
    float pattern_scale = 1.0f;   // repeats per metre
    bool cast_shadows = true;
    bool emissive = false;        // lamps, lit windows: drawn at full brightness
};

class DirectionalLight : public Component {
public:
    Color color = Color::white();
    float intensity = 1.0f;  // shines along the object's forward axis
};

class Environment : public Component {
public:
    Color ambient = Color::rgb(110, 115, 130);
    Color fog_color = Color::rgb(180, 200, 220);
    float fog_density = 0.004f;  // exponential fog per metre; 0 for none
};

}  // namespace core
