// Primitive meshes, pattern textures and what a frame collects from the engine; no GL needed.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "frontend/desktop/meshes.h"
#include "frontend/desktop/patterns.h"
#include "frontend/desktop/scene_view.h"
#include "platform/core/camera.h"
#include "platform/ui/animator.h"
#include "support/test_engine.h"

namespace {

using frontend::make_mesh;

glm::vec3 at(const frontend::Vertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
glm::vec3 normal(const frontend::Vertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }

// A mesh and its full edge-to-edge size, not half extents: the cylinder's 2 in Y means it runs
// from -1 to 1.
struct Extent {
    core::Mesh mesh;
    glm::vec3 size;
};

class MeshTest : public ::testing::TestWithParam<Extent> {};

// Every triangle faces the way its vertices' normals point (the renderer culls by winding), normals are
// unit length, and the mesh has the size scene builders are promised.
TEST_P(MeshTest, WindingNormalsAndSize) {
    const auto [mesh, size] = GetParam();
    const frontend::MeshData m = make_mesh(mesh);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // The bounds start inside out, so the first vertex replaces both.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.vertices) {
        EXPECT_NEAR(glm::length(normal(v)), 1.0f, 1e-4f);
        lo = glm::min(lo, at(v));
        hi = glm::max(hi, at(v));
    }
    // The difference of the bounds is the size and their sum is twice the centre. A unit box from
    // -0.5 to 0.5 gives 1 and 0; a flat mesh gives 0 for both on its thin axis.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(hi[axis] - lo[axis], size[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(hi[axis] + lo[axis], 0.0f, 1e-4f) << "centred on axis " << axis;
    }
    int faces = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& c = m.vertices[m.indices[i + 2]];
        // The cross product is perpendicular to the triangle, its sign depends on the order of a,
        // b and c, and its length is twice the area.
        const glm::vec3 face = glm::cross(at(b) - at(a), at(c) - at(a));
        // A triangle without area has no direction to judge, and its dot product near zero would
        // fail the check below.
        if (glm::length(face) < 1e-7f) continue;  // a pole's sliver
        ++faces;
        // Only the sign matters, so the three normals are summed without averaging. That also
        // suits curved meshes, where the corners' normals differ from the face's own.
        EXPECT_GT(glm::dot(face, normal(a) + normal(b) + normal(c)), 0.0f) << "triangle " << i / 3;
    }
    // Guards against a mesh made only of slivers, which would skip every check in the loop.
    EXPECT_GT(faces, 0);
}

INSTANTIATE_TEST_SUITE_P(Primitives, MeshTest,
                         ::testing::Values(Extent{core::Mesh::Box, {1, 1, 1}}, Extent{core::Mesh::Sphere, {1, 1, 1}},
                                           Extent{core::Mesh::Cylinder, {1, 2, 1}},
                                           Extent{core::Mesh::Capsule, {1, 2, 1}},
                                           Extent{core::Mesh::Cone, {1, 1, 1}},
                                           Extent{core::Mesh::Plane, {10, 0, 10}},
                                           Extent{core::Mesh::Quad, {1, 1, 0}}));

TEST(MeshTest, QuadFacesMinusZAndPlaneFacesUp) {
    for (const auto& v : make_mesh(core::Mesh::Quad).vertices) EXPECT_EQ(normal(v), glm::vec3(0, 0, -1));
    for (const auto& v : make_mesh(core::Mesh::Plane).vertices) EXPECT_EQ(normal(v), glm::vec3(0, 1, 0));
}

// Patterns tile: the left column continues the right one and the bottom row the top one, closely
// enough that no seam shows; the plain layer is pure white so it leaves the colour alone.
TEST(PatternTest, TilesAndPlainIsWhite) {
    using frontend::kPatternSize;
    const auto plain = frontend::make_pattern(core::Pattern::None);
    for (std::uint8_t v : plain) EXPECT_EQ(v, 255);
    for (core::Pattern p : {core::Pattern::Asphalt, core::Pattern::Grass, core::Pattern::Snow}) {
        const auto px = frontend::make_pattern(p);
        // The second of each texel's four bytes stands for its brightness.
        auto lum = [&](int x, int y) { return int(px[(std::size_t(y) * kPatternSize + std::size_t(x)) * 4 + 1]); };
        // `seam` adds up the steps across the wrap-around, last column to first and last row to
        // first; `inner` adds up the steps between the first two columns and rows, as a measure of
        // the pattern's ordinary roughness.
        long seam = 0, inner = 0;
        for (int i = 0; i < kPatternSize; ++i) {
            seam += std::abs(lum(0, i) - lum(kPatternSize - 1, i)) + std::abs(lum(i, 0) - lum(i, kPatternSize - 1));
            inner += std::abs(lum(1, i) - lum(0, i)) + std::abs(lum(i, 1) - lum(i, 0));
        }
        // The limit grows with the pattern's own grain, so a rough one may have rougher edges.
        // Each i adds two steps to either sum, so with inner steps averaging 5 the seam's must
        // average below 5 * 2 + 2 = 12. The added term keeps a nearly flat pattern from failing
        // over tiny differences.
        EXPECT_LT(seam, inner * 2 + kPatternSize * 4) << "pattern " << int(p);
    }
}

struct SceneViewTest : ::testing::Test {
    testing_support::TestEngine t;
    // Tests collect into this same view more than once, so each collection has to replace what the
    // last one left.
    frontend::SceneView view;
};

TEST_F(SceneViewTest, CollectsVisibleMeshesWithWorldMatrices) {
    t.load([](core::Scene& s) {
        auto& parent = s.create("Parent");
        parent.transform().set_position({10, 0, 0});
        parent.transform().set_local_scale({2, 2, 2});
        auto& child = parent.create_child("Child");
        // The parent's scale applies to the offset too: y becomes 1 * 2 = 2, and the parent's
        // position adds 10 in x, giving the (10, 2, 0) expected below.
        child.transform().set_local_position({0, 1, 0});
        child.add_component<core::MeshRenderer>().mesh = core::Mesh::Sphere;
        // Three renderers must be left out, each for its own reason: its object is inactive, the
        // component alone is disabled, or an ancestor is inactive.
        auto& hidden = s.create("Hidden");
        hidden.add_component<core::MeshRenderer>();
        hidden.set_active(false);
        auto& off = s.create("Disabled");
        off.add_component<core::MeshRenderer>().set_enabled(false);
        auto& under_hidden = hidden.create_child("Below hidden");
        under_hidden.add_component<core::MeshRenderer>();
    });
    frontend::collect_scene(t.engine, view);
    ASSERT_EQ(view.items.size(), 1u);
    const glm::vec4 centre = view.items[0].model * glm::vec4(0, 0, 0, 1);
    EXPECT_EQ(glm::vec3(centre), glm::vec3(10, 2, 0));
    // Column 0 of the matrix is the child's X axis in the world, so its length is the scale
    // inherited from the parent.
    EXPECT_FLOAT_EQ(glm::length(glm::vec3(view.items[0].model[0])), 2.0f);
    EXPECT_EQ(view.items[0].mesh, core::Mesh::Sphere);
    EXPECT_FALSE(view.has_camera);
    EXPECT_FALSE(view.has_light);
}

// A walking figure's animator moves and turns it with what it carries.
TEST_F(SceneViewTest, AnimatorPosesAFigure) {
    t.load([](core::Scene& s) {
        auto& figure = s.create("Figure");
        figure.transform().set_position({5, 0, 0});
        auto& anim = figure.add_component<ui::Animator>();
        auto& bob = anim.add_state("walking", 1, true);
        // Both keys of each track hold the same value, so the expected pose does not depend on how
        // far the state has played.
        bob.offset = {{0, {0, 0.5f, 0}}, {1, {0, 0.5f, 0}}};
        bob.rotation = {{0, {0, 90, 0}}, {1, {0, 90, 0}}};
        auto& head = figure.create_child("Head");
        // The turn takes this offset to (1, 0, 0); the bob adds 0.5 in y and the figure's position
        // 5 in x, so the head ends at (6, 0.5, 0).
        head.transform().set_local_position({0, 0, 1});
        head.add_component<core::MeshRenderer>();
    });
    // The pose comes from running the engine, so a frame has to pass before the scene is
    // collected.
    t.frames(1);
    frontend::collect_scene(t.engine, view);
    ASSERT_EQ(view.items.size(), 1u);
    const glm::vec3 head(view.items[0].model * glm::vec4(0, 0, 0, 1));
    // Turned 90 degrees about Y, +Z ahead becomes +X.
    EXPECT_NEAR(head.x, 6.0f, 1e-4f);
    EXPECT_NEAR(head.y, 0.5f, 1e-4f);
    EXPECT_NEAR(head.z, 0.0f, 1e-4f);
}

// The camera of the highest depth draws; among equals the one tagged "MainCamera". The view matrix
// brings what the camera looks at to +Z in front of it.
TEST_F(SceneViewTest, PicksTheCameraThatDrawsLast) {
    // The differing fields of view tell which camera was picked. Plain and Main both keep the
    // default depth, so only the tag separates them, and Main is created last so that coming first
    // cannot explain its win.
    t.load([](core::Scene& s) {
        auto& low = s.create("Low");
        low.add_component<core::Camera>().depth = -1;
        auto& plain = s.create("Plain");
        plain.add_component<core::Camera>().field_of_view = 40;
        auto& main = s.create("Main");
        main.set_tag("MainCamera");
        main.transform().set_position({0, 5, -10});
        main.transform().look_at({0, 5, 0});
        main.add_component<core::Camera>().field_of_view = 50;
    });
    frontend::collect_scene(t.engine, view);
    ASSERT_TRUE(view.has_camera);
    EXPECT_FLOAT_EQ(view.field_of_view, 50);
    // The camera stands at z = -10 and looks at this point, so it lands 10 straight ahead, at
    // positive Z rather than the negative Z usual in OpenGL.
    const glm::vec4 ahead = view.view * glm::vec4(0, 5, 0, 1);
    EXPECT_NEAR(ahead.x, 0, 1e-4f);
    EXPECT_NEAR(ahead.y, 0, 1e-4f);
    EXPECT_NEAR(ahead.z, 10, 1e-4f);

    // Depth is compared before the tag: at 3, the untagged camera beats "MainCamera".
    t.engine.find_path("/Plain")->get_component<core::Camera>()->depth = 3;
    frontend::collect_scene(t.engine, view);
    EXPECT_FLOAT_EQ(view.field_of_view, 40);
}

TEST_F(SceneViewTest, LightAndEnvironmentOrDefaults) {
    t.load([](core::Scene& s) {
        auto& sun = s.create("Sun");
        sun.transform().set_euler_angles({90, 0, 0});  // straight down
        auto& light = sun.add_component<core::DirectionalLight>();
        // The collected colour already includes the intensity: full red 1.0 times 0.5 gives the
        // 0.5 expected below.
        light.intensity = 0.5f;
        light.color = core::Color::rgb(255, 0, 0);
        auto& env = s.create("Env").add_component<core::Environment>();
        env.fog_density = 0.02f;
        env.fog_color = core::Color::white();
    });
    frontend::collect_scene(t.engine, view);
    EXPECT_TRUE(view.has_light);
    EXPECT_NEAR(view.light_direction.y, -1.0f, 1e-4f);
    EXPECT_NEAR(view.light_color.r, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(view.fog_density, 0.02f);
    EXPECT_EQ(view.fog_color, glm::vec3(1, 1, 1));

    // An inactive environment counts as none, so the density goes back to the default instead of
    // keeping the value collected before. Comparing with a fresh Environment keeps the test right
    // if that default changes.
    t.engine.find_path("/Env")->set_active(false);
    frontend::collect_scene(t.engine, view);
    EXPECT_FLOAT_EQ(view.fog_density, core::Environment{}.fog_density);
}

}  // namespace
