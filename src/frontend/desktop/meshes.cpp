/*
 * Builds the vertices and triangles of the primitive meshes in code. make_mesh() turns the level
 * of detail into segment and band counts, then assembles the shape from flat faces, surfaces of
 * revolution and end caps. These helpers append to the same MeshData and number their triangles
 * from the vertex count they found on entry, so they can be combined in one mesh. Normals are
 * stored as given and must already have unit length.
 */
#include "frontend/desktop/meshes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace frontend {
namespace {

using V3 = std::array<float, 3>;

void add_vertex(MeshData& m, V3 p, V3 n) { m.vertices.push_back({{p[0], p[1], p[2]}, {n[0], n[1], n[2]}}); }

// The index the next added vertex will have, so it must be read before adding. Indices have 16
// bits, which limits a mesh to 65536 vertices; the largest here, the finest capsule, has 14 rings
// of 25, or 350.
std::uint16_t next_index(const MeshData& m) { return static_cast<std::uint16_t>(m.vertices.size()); }

// A flat rectangle centred on c with edges u and v; u x v is its outward normal.
void add_face(MeshData& m, V3 c, V3 u, V3 v, V3 n) {
    const auto base = next_index(m);
    // The corners go round from u towards v, which is counter-clockwise seen from the side u x v
    // points to. The winding comes from u and v and the lighting from n, so the two must agree.
    const float s[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (const auto& k : s)
        add_vertex(m, {c[0] + k[0] * u[0] + k[1] * v[0], c[1] + k[0] * u[1] + k[1] * v[1],
                       c[2] + k[0] * u[2] + k[1] * v[2]},
                   n);
    for (int i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(static_cast<std::uint16_t>(base + i));
}

// A surface turned about Y: each ring is (radius, height, normal radial part, normal vertical part).
struct Ring {
    float radius, y, nr, ny;
};

// The rings must be listed from the lowest to the highest; in the other order the triangles would
// face inwards.
void add_revolution(MeshData& m, const std::vector<Ring>& rings, int segments) {
    const auto base = next_index(m);
    for (const Ring& r : rings)
        for (int j = 0; j <= segments; ++j) {
            // j reaches segments itself, so the last vertex of a ring repeats the first at a full
            // turn. The triangles below can then use j + 1 without wrapping round.
            const float a = 2.0f * std::numbers::pi_v<float> * float(j) / float(segments);
            const float c = std::cos(a), s = std::sin(a);
            add_vertex(m, {r.radius * c, r.y, r.radius * s}, {r.nr * c, r.ny, r.nr * s});
        }
    const int row = segments + 1;
    for (int i = 0; i + 1 < int(rings.size()); ++i)
        for (int j = 0; j < segments; ++j) {
            // a and c are neighbours on the lower ring, b and d the ones above them. With 6
            // segments a row is 7 long, so from base 0, i = 1 and j = 2 give a = 9, b = 16, c = 10
            // and d = 17.
            const int a = base + i * row + j, b = a + row, c = a + 1, d = b + 1;
            for (int k : {a, b, c, b, d, c}) m.indices.push_back(static_cast<std::uint16_t>(k));
        }
}

// A disc as a fan round its centre. It has rim vertices of its own, since the side's vertices at
// the same places have other normals and sharing them would blur the edge.
void add_cap(MeshData& m, float radius, float y, bool up, int segments) {
    const auto centre = next_index(m);
    const float ny = up ? 1.0f : -1.0f;
    add_vertex(m, {0, y, 0}, {0, ny, 0});
    for (int j = 0; j <= segments; ++j) {
        const float a = 2.0f * std::numbers::pi_v<float> * float(j) / float(segments);
        add_vertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0});
    }
    for (int j = 0; j < segments; ++j) {
        // The rim starts just after the centre. On the finest cylinder the side has 50 vertices,
        // so the top's centre is 50 and its first triangle uses 51 and 52.
        const auto p = static_cast<std::uint16_t>(centre + 1 + j), q = static_cast<std::uint16_t>(p + 1);
        // Growing angles run from +X to +Z, which is clockwise seen from above, so the upward cap
        // takes its rim points in reverse.
        if (up) m.indices.insert(m.indices.end(), {centre, q, p});
        else m.indices.insert(m.indices.end(), {centre, p, q});
    }
}

// Rings of a half sphere of radius r from its equator (at y0) towards the pole in direction dir (+1/-1).
void hemisphere_rings(std::vector<Ring>& rings, float r, float y0, float dir, int steps, bool include_equator) {
    for (int i = include_equator ? 0 : 1; i <= steps; ++i) {
        // phi is 0 at the equator and a quarter turn at the pole. With r = 0.5, y0 = 0.5, dir = 1
        // and 6 steps, i = 3 is 45 degrees: radius 0.354 at height 0.854.
        const float phi = 0.5f * std::numbers::pi_v<float> * float(i) / float(steps);
        rings.push_back({r * std::cos(phi), y0 + dir * r * std::sin(phi), std::cos(phi), dir * std::sin(phi)});
    }
}

}  // namespace

MeshData make_mesh(core::Mesh mesh, int detail) {
    MeshData m;
    // Levels out of range go to the nearest one: -1 becomes 0 and 7 becomes 2.
    detail = detail < 0 ? 0 : (detail >= kDetailLevels ? kDetailLevels - 1 : detail);
    constexpr int kSegmentsAt[kDetailLevels] = {24, 12, 6};
    constexpr int kBandsAt[kDetailLevels] = {12, 8, 4};  // of a sphere, pole to pole
    const int kSegments = kSegmentsAt[detail];
    const int bands = kBandsAt[detail];
    // Half a sphere gets half the bands, so capsule ends are as finely stepped as a sphere: 180 /
    // 12 and 90 / 6 are both 15 degrees. The band counts must stay even for this.
    const int cap_steps = bands / 2;
    switch (mesh) {
    case core::Mesh::Box:
        // Each face has its own four vertices, 24 in all, because a corner needs a different
        // normal on each of its three faces.
        add_face(m, {0.5f, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0});
        add_face(m, {-0.5f, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0});
        add_face(m, {0, 0.5f, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
        add_face(m, {0, -0.5f, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0});
        add_face(m, {0, 0, 0.5f}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
        add_face(m, {0, 0, -0.5f}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
        break;
    case core::Mesh::Plane:
        add_face(m, {0, 0, 0}, {0, 0, 10}, {10, 0, 0}, {0, 1, 0});
        break;
    case core::Mesh::Quad:
        add_face(m, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
        break;
    case core::Mesh::Cylinder:
        add_revolution(m, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, kSegments);
        add_cap(m, 0.5f, 1, true, kSegments);
        add_cap(m, 0.5f, -1, false, kSegments);
        break;
    case core::Mesh::Sphere: {
        std::vector<Ring> rings;
        for (int i = 0; i <= bands; ++i) {
            // Runs from -90 to 90 degrees, bottom to top as add_revolution() needs; 4 bands give
            // rings at -90, -45, 0, 45 and 90.
            const float phi = std::numbers::pi_v<float> * (float(i) / float(bands) - 0.5f);
            rings.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
        }
        add_revolution(m, rings, kSegments);
        break;
    }
    case core::Mesh::Cone: {
        // A tip vertex per segment, its normal halfway round, so the sides shade smoothly to the top.
        const float slope = std::sqrt(1.25f);  // of the normal (cos a, 0.5, sin a)
        for (int j = 0; j < kSegments; ++j) {
            const auto base = next_index(m);
            const float step = 2.0f * std::numbers::pi_v<float> / float(kSegments);
            // Neighbouring segments repeat the vertex between them with the same normal, so no
            // seam shows along the base.
            for (float a : {float(j) * step, float(j + 1) * step}) {
                add_vertex(m, {0.5f * std::cos(a), -0.5f, 0.5f * std::sin(a)},
                           {std::cos(a) / slope, 0.5f / slope, std::sin(a) / slope});
            }
            const float mid = (float(j) + 0.5f) * step;
            add_vertex(m, {0, 0.5f, 0}, {std::cos(mid) / slope, 0.5f / slope, std::sin(mid) / slope});
            // Base, tip, next base: the order that faces outwards, as with a, b, c in
            // add_revolution().
            for (int k : {0, 2, 1}) m.indices.push_back(static_cast<std::uint16_t>(base + k));
        }
        add_cap(m, 0.5f, -0.5f, false, kSegments);
        break;
    }
    case core::Mesh::Capsule: {
        std::vector<Ring> lower, upper;
        // These rings go from the equator down, so they are reversed below to rise like the rest.
        hemisphere_rings(lower, 0.5f, -0.5f, -1, cap_steps, true);
        std::vector<Ring> rings(lower.rbegin(), lower.rend());  // from the bottom pole up to the equator
        // Both halves keep their equator, at y = -0.5 and y = 0.5. The band between these two
        // rings is the capsule's straight side.
        hemisphere_rings(rings, 0.5f, 0.5f, 1, cap_steps, true);
        add_revolution(m, rings, kSegments);
        break;
    }
    }
    // A value that matches no case comes back as an empty mesh.
    return m;
}

}  // namespace frontend
