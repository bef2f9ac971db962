#pragma once
// Vertex data of the primitive meshes, in the sizes scene builders rely on:
//   Box      1 m cube, centred
//   Sphere   1 m across, centred
//   Cylinder 1 m across, 2 m tall along Y, centred
//   Capsule  1 m across, 2 m tall along Y (hemispherical ends), centred
//   Plane    10 x 10 m in XZ, facing +Y
//   Quad     1 x 1 m in XY, facing -Z (towards a camera looking along +Z)
//   Cone     1 m across at its base, 1 m tall along Y, centred (its tip at y = 0.5)

#include <cstdint>
#include <vector>

#include "platform/core/render_components.h"

namespace frontend {

struct Vertex {
    float position[3];
    float normal[3];
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;  // counter-clockwise triangles seen from outside
};

// Round meshes come in kDetailLevels levels, 0 the finest; flat ones are the same at every level.
inline constexpr int kDetailLevels = 3;
MeshData make_mesh(core::Mesh mesh, int detail = 0);

inline constexpr core::Mesh kAllMeshes[] = {core::Mesh::Box,  core::Mesh::Cylinder, core::Mesh::Sphere, core::Mesh::Plane,
                                            core::Mesh::Quad, core::Mesh::Capsule,  core::Mesh::Cone};
inline constexpr int kMeshCount = 7;

}  // namespace frontend
