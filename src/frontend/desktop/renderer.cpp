/*
 * Draws a SceneView with OpenGL: instanced meshes, one shadow map, fog, translucent meshes and
 * point particles. For a frame, draw culls and sorts the items into a single instance buffer,
 * draws or reuses the shadow map, then renders opaque meshes, transparent ones and particles in
 * that order. The picture goes straight to the caller's framebuffer, or into a target of its own
 * that is veiled and stretched onto it, and which show_again can show once more. The instance
 * buffer and its ranges are shared by the shadow and view passes, so they must be filled before
 * either. A current GL context is needed throughout, destruction included.
 */
#include "frontend/desktop/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/desktop/meshes.h"
#include "frontend/desktop/patterns.h"

namespace frontend {
namespace {

// Desktop GL takes the bodies below as GLSL 3.30; a GLES 3 build would prefix "#version 300 es" and
// default precisions instead, nothing else.
constexpr const char* kPrefix = "#version 330 core\n";

// Lighting is worked out per vertex (faces of boxes are flat, round meshes fine enough), so a fragment
// only samples its pattern and shadow and adds fog: on a software rasteriser fragments are the cost.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_model0;
layout(location = 3) in vec4 a_model1;
layout(location = 4) in vec4 a_model2;
layout(location = 5) in vec4 a_model3;
layout(location = 6) in vec4 a_color;
layout(location = 7) in vec4 a_params;
layout(location = 8) in vec3 a_scale;

uniform mat4 u_view_projection;
uniform mat4 u_light_matrix;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_eye;

// Four to a vec4: a software rasteriser keeps set-up data per triangle for every vec4 that it
// interpolates, so each one it need not keep is memory and work spared on every triangle drawn.
// The layer is interpolated with the rest, so it must be the same at every vertex of a face: a pattern
// whose roof test (the normal) differs across a face, as on a sphere, would blend two layers.
out vec4 v_surface;  // the pattern's uv, then alpha and the pattern's layer
out vec4 v_ambient;  // rgb: colour as lit by the ambient light; a: x in the shadow map (0..1 inside it)
out vec4 v_sun;      // rgb: colour as lit by the sun, before its shadow; a: y in the shadow map
out vec4 v_eye;      // xyz: from the eye to the point; w: depth in the shadow map

const float kWindowsLayer = 3.0;

void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    vec3 s = max(a_scale, vec3(1e-5));
    vec3 n = normalize(mat3(model) * (a_normal / (s * s)));

    // Metres on the face's own plane, so a pattern keeps its size however the mesh is scaled.
    vec3 p = a_position * s;
    vec3 an = abs(a_normal);
    vec2 plane = an.y > max(an.x, an.z) ? p.xz : (an.x > an.z ? p.zy : p.xy);
    bool roof = abs(a_params.x - kWindowsLayer) < 0.5 && an.y > 0.5;
    v_surface = vec4(plane * a_params.y, a_color.a, roof ? 0.0 : a_params.x);

    bool emissive = a_params.z > 0.5;
    // Pushed out along the normal so lit faces do not shadow themselves; the light's projection is
    // orthographic, so this interpolates exactly.
    vec3 light_pos = (u_light_matrix * vec4(world.xyz + n * 0.04, 1.0)).xyz * 0.5 + 0.5;
    v_ambient = vec4(a_color.rgb * (emissive ? vec3(1.0) : u_ambient * (0.8 + 0.2 * n.y)), light_pos.x);
    v_sun = vec4(emissive ? vec3(0.0) : a_color.rgb * u_light_color * max(dot(n, -u_light_dir), 0.0), light_pos.y);
    v_eye = vec4(world.xyz - u_eye, light_pos.z);
    gl_Position = u_view_projection * world;
}
)";

// Layer 0 skips the texture lookup and counts as white, which is also how the vertex shader blanks
// the roofs of window-patterned meshes. The shadow lookup is skipped where the sun adds nothing,
// as on emissive meshes and faces turned away. Points outside the map stay fully lit; a fully
// shadowed point keeps 35% of its sunlight.
constexpr const char* kFragmentShader = R"(
in vec4 v_surface;
in vec4 v_ambient;
in vec4 v_sun;
in vec4 v_eye;

uniform sampler2DArray u_patterns;
uniform sampler2DShadow u_shadow_map;
uniform vec3 u_fog_color;
uniform float u_fog_density;
uniform float u_shadows_on;

out vec4 out_color;

void main() {
    float layer = v_surface.w;
    vec3 pattern = layer > 0.5 ? texture(u_patterns, vec3(v_surface.xy, layer)).rgb : vec3(1.0);
    vec3 sun = v_sun.rgb;
    float lit = 1.0;
    if (u_shadows_on > 0.5 && sun.r + sun.g + sun.b > 0.0) {
        vec3 p = vec3(v_ambient.a, v_sun.a, v_eye.w);
        if (all(greaterThan(p, vec3(0.0))) && all(lessThan(p, vec3(1.0))))
            lit = mix(0.35, 1.0, texture(u_shadow_map, vec3(p.xy, p.z - 0.0015)));
    }
    vec3 colour = pattern * (v_ambient.rgb + sun * lit);
    float fog = exp(-u_fog_density * length(v_eye.xyz));
    out_color = vec4(mix(u_fog_color, colour, fog), v_surface.z);
}
)";

// The attribute locations match those of the scene shader, so the shadow pass can use the same
// vertex arrays; the attributes it does not declare are simply not read.
constexpr const char* kShadowVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_model0;
layout(location = 3) in vec4 a_model1;
layout(location = 4) in vec4 a_model2;
layout(location = 5) in vec4 a_model3;
uniform mat4 u_light_matrix;
void main() {
    gl_Position = u_light_matrix * mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0);
}
)";

// The shadow framebuffer has no colour buffer, so this output goes nowhere; the depth written by
// the rasteriser is the result.
constexpr const char* kShadowFragmentShader = R"(
out vec4 out_color;
void main() { out_color = vec4(1.0); }
)";

// Particles in the world as round points facing the camera, their size in metres kept on screen; one
// smaller than a pixel fades instead of vanishing. Fogged like the meshes they fall between.
constexpr const char* kParticleVertexShader = R"(
layout(location = 0) in vec4 a_point;  // world position, size across in metres
layout(location = 1) in vec4 a_color;
uniform mat4 u_view_projection;
uniform vec3 u_eye;
uniform float u_fog_density;
uniform float u_pixels_per_metre;  // at one metre from the eye
uniform float u_largest;           // the largest point the driver draws
out vec4 v_color;
out float v_fog;
void main() {
    gl_Position = u_view_projection * vec4(a_point.xyz, 1.0);
    float across = a_point.w * u_pixels_per_metre / max(gl_Position.w, 1e-3);
    gl_PointSize = clamp(across, 1.0, u_largest);
    v_color = vec4(a_color.rgb, a_color.a * min(across, 1.0));
    v_fog = exp(-u_fog_density * length(a_point.xyz - u_eye));
}
)";

// Distance is measured from the middle of the point, where the edge lies at 0.5: alpha is full up
// to 0.35 and falls smoothly to nothing at 0.5, which turns the square point into a soft disc.
constexpr const char* kParticleFragmentShader = R"(
in vec4 v_color;
in float v_fog;
uniform vec3 u_fog_color;
out vec4 out_color;
void main() {
    float disc = 1.0 - smoothstep(0.35, 0.5, length(gl_PointCoord - 0.5));
    out_color = vec4(mix(u_fog_color, v_color.rgb, v_fog), v_color.a * disc);
}
)";

// The 3D view's own target stretched over the screen: a rectangle of two triangles that covers it, the
// view sampled bilinearly and nothing else (its alpha is kept at 1). Such a plain copy of an 8-bit BGRA
// texture is what a software rasteriser copies fastest (llvmpipe's linear path: 60% of the work of a
// shaded pass); a blit that scales takes several times as long.
constexpr const char* kShowVertexShader = R"(
out vec2 v_uv;
const vec2 kCorners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0),
                                 vec2(0.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));
void main() {
    v_uv = kCorners[gl_VertexID];
    gl_Position = vec4(v_uv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The vertex shader hands over uv in 0..1 across the whole rectangle, so the entire view is shown
// whatever the two sizes are.
constexpr const char* kShowFragmentShader = R"(
in vec2 v_uv;
uniform sampler2D u_view;
out vec4 out_color;
void main() { out_color = texture(u_view, v_uv); }
)";

// A translucent colour over the whole 3D view, blended in its own target: the same picture as laid over
// the stretched view, since the stretch mixes neighbouring pixels linearly, at a fraction of the pixels.
constexpr const char* kVeilFragmentShader = R"(
uniform vec4 u_veil;
out vec4 out_color;
void main() { out_color = u_veil; }
)";

// Returns 0 after logging the driver's message, and the caller owns a non-zero result. The version
// line is passed as a separate first string because GLSL wants it ahead of everything else in the
// source.
GLuint compile(services::Log& log, GLenum kind, const char* body, const char* name) {
    const GLuint shader = glCreateShader(kind);
    const char* sources[] = {kPrefix, body};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        log.error(services::cat("renderer: shader ", name, " does not compile: ", info));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Both stages are compiled before either is checked, so one run logs the errors of both. The
// result is 0 on failure, with nothing left allocated.
GLuint link(services::Log& log, const char* vertex, const char* fragment, const char* name) {
    const GLuint vs = compile(log, GL_VERTEX_SHADER, vertex, name);
    const GLuint fs = compile(log, GL_FRAGMENT_SHADER, fragment, name);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader just marks it; GL frees it together with the program, so no
    // shader names have to be kept.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        log.error(services::cat("renderer: program ", name, " does not link: ", info));
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// The view's buckets lie in one flat array at slot * 3 + group, so slot 4 with group 2 is bucket
// 14. It has to agree with the number of groups that upload_instances loops over.
constexpr int kGroupsPerMesh = 3;
constexpr float kSmallestPixels = 0.75f;  // radius on screen below which a mesh is left out

// With a buffer bound, glVertexAttribPointer reads its pointer argument as a byte offset into that
// buffer.
void* byte_offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Colour blended over what lies behind; the alpha stays that of the clear (opaque), so a view copied
// as it stands, alpha and all, is opaque.
void blend_keeping_alpha() { glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE); }

}  // namespace

// When init fails the half-built renderer is destroyed here, so callers get either one that is
// ready to draw or null.
std::unique_ptr<GlRenderer> GlRenderer::create(services::Log& log, RenderSettings settings) {
    auto renderer = std::make_unique<GlRenderer>(Key{}, log, settings);
    if (!renderer->init()) return nullptr;
    return renderer;
}

// Builds the GL objects whose size does not depend on the screen or the shadow settings. The
// shadow texture and the view's own target are made later, when first needed.
bool GlRenderer::init() {
    program_ = link(log_, kVertexShader, kFragmentShader, "\"scene\"");
    shadow_program_ = link(log_, kShadowVertexShader, kShadowFragmentShader, "\"shadow\"");
    show_program_ = link(log_, kShowVertexShader, kShowFragmentShader, "\"show\"");
    veil_program_ = link(log_, kShowVertexShader, kVeilFragmentShader, "\"veil\"");
    particle_program_ = link(log_, kParticleVertexShader, kParticleFragmentShader, "\"particles\"");
    // The programs are checked together after all five were tried, so the log shows each one that
    // failed.
    if (!program_ || !shadow_program_ || !show_program_ || !veil_program_ || !particle_program_) return false;
    glUseProgram(show_program_);
    // A sampler's unit is stored in the program, so setting it once here lasts for the program's
    // life.
    glUniform1i(glGetUniformLocation(show_program_, "u_view"), 0);
    glUseProgram(0);
    veil_u_colour_ = glGetUniformLocation(veil_program_, "u_veil");
    // This vertex array stays empty, as the corners come from gl_VertexID, but the core profile
    // refuses to draw without one bound.
    glGenVertexArrays(1, &show_vao_);

    u_.view_projection = glGetUniformLocation(program_, "u_view_projection");
    u_.light_matrix = glGetUniformLocation(program_, "u_light_matrix");
    u_.light_dir = glGetUniformLocation(program_, "u_light_dir");
    u_.light_color = glGetUniformLocation(program_, "u_light_color");
    u_.ambient = glGetUniformLocation(program_, "u_ambient");
    u_.fog_color = glGetUniformLocation(program_, "u_fog_color");
    u_.fog_density = glGetUniformLocation(program_, "u_fog_density");
    u_.eye = glGetUniformLocation(program_, "u_eye");
    u_.shadows_on = glGetUniformLocation(program_, "u_shadows_on");
    u_.patterns = glGetUniformLocation(program_, "u_patterns");
    u_.shadow_map = glGetUniformLocation(program_, "u_shadow_map");
    shadow_u_matrix_ = glGetUniformLocation(shadow_program_, "u_light_matrix");
    particle_u_ = {glGetUniformLocation(particle_program_, "u_view_projection"),
                   glGetUniformLocation(particle_program_, "u_eye"),
                   glGetUniformLocation(particle_program_, "u_fog_color"),
                   glGetUniformLocation(particle_program_, "u_fog_density"),
                   glGetUniformLocation(particle_program_, "u_pixels_per_metre"),
                   glGetUniformLocation(particle_program_, "u_largest")};
    // Starts at 1 so that a failed query still leaves a usable limit; the shader's clamp needs an
    // upper bound no smaller than its lower bound of 1.
    float point_sizes[2] = {1, 1};
    glGetFloatv(GL_POINT_SIZE_RANGE, point_sizes);
    glUseProgram(particle_program_);
    glUniform1f(particle_u_.largest, std::max(point_sizes[1], 1.0f));
    glUseProgram(0);
    glGenVertexArrays(1, &particle_vao_);
    glGenBuffers(1, &particle_buffer_);
    glBindVertexArray(particle_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, particle_buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(ParticlePoint), byte_offset(offsetof(ParticlePoint, point)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticlePoint), byte_offset(offsetof(ParticlePoint, color)));
    glBindVertexArray(0);

    glGenBuffers(1, &instance_buffer_);
    // A slot is one mesh at one level of detail, mesh * kDetailLevels + level. With three levels,
    // slot 7 is mesh 2 at level 1. upload_instances computes the same index.
    for (int slot = 0; slot < kSlots; ++slot) {
        const MeshData data = make_mesh(core::Mesh(slot / kDetailLevels), slot % kDetailLevels);
        MeshBuffers& b = meshes_[slot];
        glGenVertexArrays(1, &b.vao);
        glBindVertexArray(b.vao);
        glGenBuffers(1, &b.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), byte_offset(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), byte_offset(offsetof(Vertex, normal)));
        glGenBuffers(1, &b.indices);
        // The index buffer binding is recorded in the bound vertex array, so this has to come
        // after glBindVertexArray; drawing then needs no index buffer bound by hand.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        b.index_count = GLsizei(data.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
        // Attributes 2 to 8 advance once per instance instead of once per vertex. They are just
        // switched on here; point_instances sets where they read from before a draw.
        for (GLuint a = 2; a <= 8; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);

    glGenTextures(1, &patterns_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, patterns_);
    // Allocates the layers without content; the loop below fills them.
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kPatternSize, kPatternSize, kPatternCount, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    for (int layer = 0; layer < kPatternCount; ++layer) {
        // The layer number is the value of core::Pattern, the same number upload_instances writes
        // into params[0] for the shader.
        const auto pixels = make_pattern(core::Pattern(layer));
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, kPatternSize, kPatternSize, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, pixels.data());
    }
    // Must follow the upload of the last layer, as the smaller levels are computed from what level
    // 0 holds at this moment.
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    // Shrunk, a pattern takes the nearest texel of its level: smoothing a texel smaller than a pixel shows
    // nothing, and on a software rasteriser the filtering between texels is much of a fragment's work.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);

    // Gets its depth texture in render_shadow_map, and is not drawn to before that.
    glGenFramebuffers(1, &shadow_fbo_);
    static_assert(kSlots == kMeshCount * kDetailLevels);
    buckets_.resize(std::size_t(kSlots * kGroupsPerMesh));
    shadow_buckets_.resize(std::size_t(kSlots));
    // GL holds an error until it is read, so one check covers all the calls above; an error left
    // pending from before init would count as well.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        log_.error(services::cat("renderer: setting up GL resources failed with GL error 0x", std::hex, error));
        return false;
    }
    return true;
}

// GL ignores the name 0 in these calls, so objects that were not created need no test. The view's
// own target is released by its Framebuffer destructor after this body, so the context has to stay
// current until then.
GlRenderer::~GlRenderer() {
    for (MeshBuffers& b : meshes_) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vertices);
        glDeleteBuffers(1, &b.indices);
    }
    glDeleteBuffers(1, &instance_buffer_);
    glDeleteTextures(1, &patterns_);
    glDeleteTextures(1, &shadow_texture_);
    glDeleteFramebuffers(1, &shadow_fbo_);
    glDeleteProgram(program_);
    glDeleteProgram(shadow_program_);
    glDeleteProgram(show_program_);
    glDeleteProgram(veil_program_);
    glDeleteVertexArrays(1, &show_vao_);
    glDeleteProgram(particle_program_);
    glDeleteVertexArrays(1, &particle_vao_);
    glDeleteBuffers(1, &particle_buffer_);
}

// Turns the scene's items into GPU instances in three steps: sort the items that matter into
// buckets, lay the buckets end to end while noting each range, then upload the lot. A null
// light_matrix means no shadow casters are collected. height is that of the target drawn to, not
// of the screen, so detail follows the pixels really rendered.
void GlRenderer::upload_instances(const SceneView& view, const glm::mat4& view_projection,
                                  const glm::mat4* light_matrix, int height) {
    // Clearing keeps the vectors' memory, so once the buckets have grown, later frames of similar
    // content allocate little.
    for (auto& bucket : buckets_) bucket.clear();
    for (auto& bucket : shadow_buckets_) bucket.clear();
    const Frustum camera(view_projection);
    const std::optional<Frustum> light = light_matrix ? std::optional<Frustum>(*light_matrix) : std::nullopt;
    // Pixels per metre at one metre from the eye, to pick each round mesh's detail by its size on screen.
    const float pixels_per_metre = 0.5f * float(height) / std::tan(glm::radians(view.field_of_view) * 0.5f);
    for (const DrawItem& item : view.items) {
        float reach = 0;
        Instance inst{};
        for (int axis = 0; axis < 3; ++axis) {
            // The length of a matrix column is the scale along that axis. The largest of the three
            // times the mesh's own radius gives a sphere that holds the mesh however it is
            // rotated.
            inst.scale[axis] = glm::length(glm::vec3(item.model[axis]));
            reach = std::max(reach, inst.scale[axis]);
        }
        const glm::vec3 centre(item.model[3]);
        const float radius = reach * mesh_radius(item.mesh);
        // The floor at the near clip avoids a division by zero for a mesh centred on the eye, and
        // lets meshes around the camera count as large.
        const float distance = std::max(glm::length(centre - view.eye), view.near_clip);
        const float on_screen = radius / distance * pixels_per_metre;
        // Too small to cover a pixel: nothing to see, and vertices are what costs on a software GPU.
        const bool seen = on_screen >= kSmallestPixels && camera.sees(centre, radius);
        // Tested apart from being seen, because a mesh behind the camera can still throw its
        // shadow into view. Translucent meshes cast none.
        const bool casts = light && item.cast_shadows && item.color.a >= 0.999f && light->sees(centre, radius);
        if (!seen && !casts) continue;
        std::memcpy(inst.model, glm::value_ptr(item.model), sizeof inst.model);
        inst.color[0] = item.color.r;
        inst.color[1] = item.color.g;
        inst.color[2] = item.color.b;
        inst.color[3] = item.color.a;
        inst.params[0] = float(int(item.pattern));
        inst.params[1] = item.pattern_scale;
        inst.params[2] = item.emissive ? 1.0f : 0.0f;
        // For a target 720 pixels high and a 60 degree field of view, one metre at one metre
        // covers 360 / tan(30°), about 624 pixels. A radius of 0.5 m is then about 62 pixels at 5
        // m, level 0; 16 pixels at 20 m, level 1; and 6 pixels at 50 m, level 2.
        const int detail = on_screen > 60 ? 0 : (on_screen > 12 ? 1 : 2);
        const int slot = int(item.mesh) * kDetailLevels + detail;
        if (seen) {
            // The same alpha limit as for casting, so an item is either transparent or able to
            // cast, not both.
            const bool transparent = item.color.a < 0.999f;
            const int group = transparent ? kTransparent : (item.cast_shadows ? kOpaqueCasting : kOpaqueOnly);
            buckets_[std::size_t(slot * kGroupsPerMesh + group)].push_back({distance, inst});
        }
        // Shadows are soft enough for the coarsest level, and the shadow pass's vertices cost as many.
        if (casts) shadow_buckets_[std::size_t(int(item.mesh) * kDetailLevels + kDetailLevels - 1)].push_back({distance, inst});
    }
    // One list serves both passes: the shadow casters come first, then the view's buckets. A mesh
    // that is seen and casts appears twice, possibly at two levels of detail.
    instances_.clear();
    for (int slot = 0; slot < kSlots; ++slot) {
        auto& shadow = shadow_buckets_[std::size_t(slot)];
        // The shadow pass has a single kind of instance, stored under kOpaqueCasting; the other
        // groups of shadow_ranges_ are not filled here.
        shadow_ranges_[slot][kOpaqueCasting] = {GLsizei(instances_.size()), GLsizei(shadow.size())};
        for (const Entry& e : shadow) instances_.push_back(e.instance);
    }
    for (int slot = 0; slot < kSlots; ++slot)
        for (int group = 0; group < kGroups; ++group) {
            // The groups of a slot are laid down one after another without gaps, which draw_meshes
            // relies on to draw neighbouring groups with a single call.
            auto& bucket = buckets_[std::size_t(slot * kGroupsPerMesh + group)];
            ranges_[slot][group] = {GLsizei(instances_.size()), GLsizei(bucket.size())};
            // Near to far, so the depth test spares the fragments of what is hidden; transparent
            // meshes far to near, so they blend over what lies behind them.
            if (group == kTransparent)
                std::sort(bucket.begin(), bucket.end(), [](const Entry& a, const Entry& b) { return a.distance > b.distance; });
            else
                std::sort(bucket.begin(), bucket.end(), [](const Entry& a, const Entry& b) { return a.distance < b.distance; });
            for (const Entry& e : bucket) instances_.push_back(e.instance);
        }

    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    const auto bytes = GLsizeiptr(instances_.size() * sizeof(Instance));
    // Growing to twice the need spares resizing on small increases: if 100 instances do not fit,
    // room is made for 200. The minimum is 64, and the capacity does not shrink.
    if (bytes > instance_capacity_)
        instance_capacity_ = std::max<GLsizeiptr>(bytes * 2, 64 * GLsizeiptr(sizeof(Instance)));
    // Fresh storage each frame, so the driver need not wait for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, instance_capacity_, nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances_.data());
}

// GL 3.3 and GLES 3 have no base instance, so the instance attributes are re-pointed per range.
void GlRenderer::point_instances(GLsizei first) {
    // first counts instances from the start of the shared buffer. The pointers are stored in the
    // vertex array bound at the time, so the caller must bind the mesh's array before calling.
    const std::size_t base = std::size_t(first) * sizeof(Instance);
    const auto stride = GLsizei(sizeof(Instance));
    // glVertexAttribPointer takes its source from the buffer bound here, so a binding left over
    // from elsewhere would feed the wrong data.
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    // A matrix does not fit one attribute, so its columns go to locations 2 to 5; column 2 starts
    // 2 * 4 * 4 = 32 bytes into the model.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              byte_offset(base + offsetof(Instance, model) + column * 4 * sizeof(float)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, byte_offset(base + offsetof(Instance, color)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, byte_offset(base + offsetof(Instance, params)));
    glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, stride, byte_offset(base + offsetof(Instance, scale)));
}

// Draws the groups first_group to last_group of each slot in one instanced call. This works
// because their ranges are adjacent in the buffer: the first range gives the start and the counts
// are added up. An empty first group does no harm, since its range still records where the next
// one begins.
void GlRenderer::draw_meshes(const Range (&ranges)[kSlots][kGroups], Group first_group, Group last_group) {
    for (int mesh = 0; mesh < kSlots; ++mesh) {
        const Range first = ranges[mesh][first_group];
        GLsizei count = 0;
        for (int g = first_group; g <= last_group; ++g) count += ranges[mesh][g].count;
        if (count == 0) continue;
        const MeshBuffers& b = meshes_[mesh];
        // The totals run on across calls, so a caller that wants figures for one pass sets them to
        // zero first. Ten instances of 36 indices add 10 meshes and 120 triangles.
        drawn_meshes_ += count;
        drawn_triangles_ += count * b.index_count / 3;
        glBindVertexArray(b.vao);
        point_instances(first.first);
        glDrawElementsInstanced(GL_TRIANGLES, b.index_count, GL_UNSIGNED_SHORT, nullptr, count);
    }
    glBindVertexArray(0);
}

// Blending over what lies behind, after the meshes, with the depth test on and depth writes off.
void GlRenderer::draw_particles(const SceneView& view, const glm::mat4& view_projection, int height) {
    // Set ahead of the early return, so a frame without particles reports zero instead of the last
    // count.
    stats_.particles = int(view.particles.size());
    if (view.particles.empty()) return;
    particles_.clear();
    for (const WorldParticle& p : view.particles)
        particles_.push_back({{p.position.x, p.position.y, p.position.z, p.size}, {p.color.r, p.color.g, p.color.b, p.color.a}});
    glBindBuffer(GL_ARRAY_BUFFER, particle_buffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particles_.size() * sizeof(ParticlePoint)), particles_.data(), GL_STREAM_DRAW);
    glUseProgram(particle_program_);
    glUniformMatrix4fv(particle_u_.view_projection, 1, GL_FALSE, glm::value_ptr(view_projection));
    glUniform3fv(particle_u_.eye, 1, glm::value_ptr(view.eye));
    glUniform3fv(particle_u_.fog_color, 1, glm::value_ptr(view.fog_color));
    glUniform1f(particle_u_.fog_density, view.fog_density);
    // The same pixels-per-metre factor as in upload_instances; the shader divides it by the
    // clip-space w. At about 624, a particle 0.02 m across at a w of 5 comes out at some 2.5
    // pixels.
    glUniform1f(particle_u_.pixels_per_metre, float(height) / (2.0f * std::tan(glm::radians(view.field_of_view) * 0.5f)));
    // Without this state GL ignores gl_PointSize and uses the fixed point size. It is switched off
    // again below so that other point drawing is not affected.
    glEnable(GL_PROGRAM_POINT_SIZE);
    glBindVertexArray(particle_vao_);
    glDrawArrays(GL_POINTS, 0, GLsizei(particles_.size()));
    glBindVertexArray(0);
    glDisable(GL_PROGRAM_POINT_SIZE);
}

// Builds the light's projection: a box 2r wide and high, r being the shadow range, centred on a
// point 0.6r ahead of the eye. Most of the map thus covers ground in front of the camera, with
// some left behind it.
glm::mat4 GlRenderer::shadow_matrix(const SceneView& view) const {
    const float r = settings_.shadow_range;
    // The third column of the inverse view matrix is the view's z axis in world space, which
    // points forward in a left-handed view.
    const glm::vec3 forward = glm::vec3(glm::inverse(view.view)[2]);
    glm::vec3 focus = view.eye + forward * (r * 0.6f);
    const glm::vec3 dir = glm::normalize(view.light_direction);
    // A light that shines almost straight down would be nearly parallel to the y axis, and lookAt
    // cannot build axes from parallel vectors, so z takes over as up.
    const glm::vec3 up = std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Snap the focus to whole shadow texels so shadow edges stay put while the camera moves.
    const glm::mat4 axes = glm::lookAtLH(glm::vec3(0.0f), dir, up);
    // The size of one shadow texel in metres: a range of 40 with 2048 texels gives 80 / 2048,
    // about 0.039. An offset of 1.0 in light space then snaps down to 25 texels, about 0.977. The
    // floor of 1 keeps a size of zero from dividing by zero.
    const float texel = 2.0f * r / float(std::max(settings_.shadow_map_size, 1));
    glm::vec3 in_light = glm::vec3(axes * glm::vec4(focus, 1.0f));
    in_light.x = std::floor(in_light.x / texel) * texel;
    in_light.y = std::floor(in_light.y / texel) * texel;
    // Taking the snapped point back to world space needs the same axes it was snapped in.
    focus = glm::vec3(glm::inverse(axes) * glm::vec4(in_light, 1.0f));
    // The light's eye stands 2r before the focus and the depth runs from 0 to 4r, so the focus
    // sits in the middle and casters up to 2r towards the light are still caught.
    const glm::mat4 light_view = glm::lookAtLH(focus - dir * (r * 2.0f), focus, up);
    return glm::orthoLH_NO(-r, r, -r, r, 0.0f, r * 4.0f) * light_view;
}

// Draws the casters collected by upload_instances into the depth texture, and returns false if
// shadows are or become unavailable. It leaves its own framebuffer and viewport bound, so the
// caller has to set both again.
bool GlRenderer::render_shadow_map(const glm::mat4& light_matrix) {
    const int size = settings_.shadow_map_size;
    // The texture is made on the first call and again when the size setting changes.
    if (shadow_texture_size_ != size) {
        if (shadow_texture_) glDeleteTextures(1, &shadow_texture_);
        glGenTextures(1, &shadow_texture_);
        glBindTexture(GL_TEXTURE_2D, shadow_texture_);
        // 16 bits are steps of a few millimetres over the light's depth, far finer than the bias the
        // lookup takes off, at half the memory of 24.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The shader reads this through a sampler2DShadow, which needs comparison mode: the lookup
        // returns whether the point is no deeper than the stored depth, and linear filtering can
        // blend neighbouring results into softer edges.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_texture_, 0);
        const GLenum none = GL_NONE;
        // With no colour attachment, the draw and read buffers have to be set to none, or GL 3.3
        // treats the framebuffer as incomplete.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            log_.warning(services::cat("renderer: shadow map of ", size, " px is not usable; shadows off"));
            settings_.shadows = false;
        }
        // Recorded for an unusable size too, so the same failing size is not built again on a
        // later call.
        shadow_texture_size_ = size;
    }
    if (!settings_.shadows) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
    glViewport(0, 0, size, size);
    glEnable(GL_DEPTH_TEST);
    // glClear obeys the depth mask, so with writes off the old map would survive the clear below.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    // With culling off, both sides of a face write depth, so single-sided meshes cast a shadow
    // whichever way they face the light.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on steep faces, to keep surfaces
    // from shadowing themselves through rounding.
    glPolygonOffset(2.0f, 4.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(shadow_program_);
    glUniformMatrix4fv(shadow_u_matrix_, 1, GL_FALSE, glm::value_ptr(light_matrix));
    // Resets the same totals the view pass uses, so draw saves its own figures before it calls
    // this at the end of a frame.
    drawn_meshes_ = drawn_triangles_ = 0;
    draw_meshes(shadow_ranges_, kOpaqueCasting, kOpaqueCasting);
    stats_.shadow_meshes = drawn_meshes_;
    stats_.shadow_triangles = drawn_triangles_;
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The matrix is kept with the map because later frames may sample it after the camera has
    // moved; looking it up with a newer matrix would shift the shadows.
    map_matrix_ = light_matrix;
    map_valid_ = true;
    frames_since_map_ = 0;
    return true;
}

// Rounds to the nearest pixel and keeps at least one each way: 1366 x 768 at 0.75 becomes 1025 x
// 576. The scale is held to 0.05..1, so the view's target is not larger than a screen of at least
// one pixel.
Size scaled_size(Size size, float scale) {
    scale = std::clamp(scale, 0.05f, 1.0f);
    return {std::max(1, int(std::lround(float(size.width) * scale))), std::max(1, int(std::lround(float(size.height) * scale)))};
}

// Renders one frame into the framebuffer bound on entry and leaves that bound, with the viewport
// at full screen size. The order matters: choose the target, upload instances, get a shadow map,
// draw the scene, perhaps draw the next map, then copy to the screen.
void GlRenderer::draw(const SceneView& view, int screen_width, int screen_height) {
    GLint bound = 0;
    // Asked from GL rather than assumed to be 0, so the caller may have the frame drawn into a
    // framebuffer of its own.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    const auto screen = GLuint(bound);
    stats_.meshes = stats_.triangles = 0;  // the shadow figures stay those of the last map drawn

    GLuint target = screen;
    int width = screen_width, height = screen_height;
    if (settings_.own_target) {
        const Size size = scaled_size({screen_width, screen_height}, settings_.resolution_scale);
        if (!view_target_ || view_target_->width() != size.width || view_target_->height() != size.height) {
            view_target_.reset();  // the old one goes before the new one takes its memory
            view_target_ = std::make_unique<Framebuffer>(size.width, size.height);
            if (!view_target_->complete()) {
                log_.warning(services::cat("renderer: a ", size.width, "x", size.height,
                                           " target for the 3D view is not usable; drawn on the screen"));
                view_target_.reset();
                // Turning the setting off stops later frames from trying again; this one goes on
                // with the screen as its target.
                settings_.own_target = false;
            }
        }
        if (view_target_) {
            target = view_target_->id();
            width = size.width;
            height = size.height;
        }
    }
    // Forgotten until this frame is finished in its own target, so show_again refuses after a
    // frame that went straight to the screen.
    view_target_for_ = {};

    const bool shadows = settings_.shadows && view.has_light && view.has_camera;
    const glm::mat4 light_matrix = shadows ? shadow_matrix(view) : glm::mat4(1.0f);
    const glm::mat4 view_projection = view.projection(width, height) * view.view;
    // Has to come before either call of render_shadow_map, which draws from the ranges and the
    // buffer filled here.
    if (view.has_camera) upload_instances(view, view_projection, shadows ? &light_matrix : nullptr, height);
    // A map from before the shadows were off would be out of date, so the first frame with shadows
    // again draws its own.
    if (!shadows) map_valid_ = false;
    // Pipelined, this frame samples the map drawn at the end of an earlier one, so that a software
    // rasteriser draws the map while the next frame is being prepared; a lone frame draws its own first.
    if (shadows && !(settings_.pipelined_shadows && map_valid_)) render_shadow_map(light_matrix);
    // Counts this frame against the map's age. With pipelined shadows and an interval of 2, the
    // first frame draws a map and counts 1; the second counts 2 and draws a new one at its end,
    // setting 0; from then on that happens on alternate frames.
    ++frames_since_map_;
    const bool sample_shadows = shadows && map_valid_;
    const glm::mat4 sample_matrix = sample_shadows ? map_matrix_ : glm::mat4(1.0f);

    // Needed even if the target was bound on entry, since creating the view's target or drawing
    // the shadow map changes the binding.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    const core::Color bg = view.background;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    // Depth writes must be on for the clear to reach the depth buffer.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (view.has_camera) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The engine's world is left-handed, so faces seen from outside reach the screen clockwise.
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);

        glUseProgram(program_);
        glUniformMatrix4fv(u_.view_projection, 1, GL_FALSE, glm::value_ptr(view_projection));
        glUniformMatrix4fv(u_.light_matrix, 1, GL_FALSE, glm::value_ptr(sample_matrix));
        glUniform3fv(u_.light_dir, 1, glm::value_ptr(view.light_direction));
        const glm::vec3 light_color = view.has_light ? view.light_color : glm::vec3(0.0f);
        glUniform3fv(u_.light_color, 1, glm::value_ptr(light_color));
        glUniform3fv(u_.ambient, 1, glm::value_ptr(view.ambient));
        glUniform3fv(u_.fog_color, 1, glm::value_ptr(view.fog_color));
        glUniform1f(u_.fog_density, view.fog_density);
        glUniform3fv(u_.eye, 1, glm::value_ptr(view.eye));
        glUniform1f(u_.shadows_on, sample_shadows ? 1.0f : 0.0f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D_ARRAY, patterns_);
        glUniform1i(u_.patterns, 0);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadow_texture_);
        // Set even when shadows are off: both samplers start at unit 0, and GL rejects a draw in
        // which samplers of different types share a unit.
        glUniform1i(u_.shadow_map, 1);
        // Unit 0 is made active again so that texture binds made afterwards do not land on the
        // shadow map's unit.
        glActiveTexture(GL_TEXTURE0);

        drawn_meshes_ = drawn_triangles_ = 0;
        // The two opaque groups go out in one call per slot; they are kept apart in the buckets
        // but drawn alike here.
        draw_meshes(ranges_, kOpaqueCasting, kOpaqueOnly);

        glEnable(GL_BLEND);
        blend_keeping_alpha();
        // Transparent meshes and particles are still hidden by opaque ones in front, but write no
        // depth, so they do not cut out one another.
        glDepthMask(GL_FALSE);
        draw_meshes(ranges_, kTransparent, kTransparent);
        // Saved at this point because render_shadow_map below resets the totals.
        stats_.meshes = drawn_meshes_;
        stats_.triangles = drawn_triangles_;
        draw_particles(view, view_projection, height);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);

        // Runs after the view's draws, using the instances still in the buffer, and prepares the
        // map for a coming frame. It changes the framebuffer binding, which the steps below set
        // anew.
        if (shadows && settings_.pipelined_shadows && frames_since_map_ >= settings_.shadow_interval)
            render_shadow_map(light_matrix);
        glDisable(GL_DEPTH_TEST);
        glUseProgram(0);
    }
    if (target != screen) {
        // Laid after the scene and before the copy, so the veil becomes part of the stored view
        // and show_again repeats it without blending a second time.
        if (veil_.a > 0) lay_veil(target, width, height);
        show_view(screen, screen_width, screen_height);
        view_target_for_ = {screen_width, screen_height};
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    glViewport(0, 0, screen_width, screen_height);
}

// Puts the last finished view on the bound framebuffer again without drawing the scene. It returns
// false, having drawn nothing, if there is no such view or if it was made for another screen size;
// the caller then needs a full draw.
bool GlRenderer::show_again(int width, int height) {
    if (!settings_.own_target || !view_target_ || view_target_for_.width != width || view_target_for_.height != height)
        return false;
    // The screen size may match while the resolution scale has changed since, which makes the
    // stored view the wrong size.
    const Size size = scaled_size({width, height}, settings_.resolution_scale);
    if (size.width != view_target_->width() || size.height != view_target_->height()) return false;
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    show_view(GLuint(bound), width, height);
    return true;
}

// Blends the veil colour over the target once per call, so calling it twice on the same picture
// would darken or tint it twice. Depth testing is off, or the scene's depth could reject the
// rectangle.
void GlRenderer::lay_veil(GLuint target, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    blend_keeping_alpha();
    glUseProgram(veil_program_);
    glUniform4f(veil_u_colour_, veil_.r, veil_.g, veil_.b, veil_.a);
    glBindVertexArray(show_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glUseProgram(0);
}

// Overwrites the whole of target with the stored view and requires view_target_ to exist.
// Blending, depth and culling are left off afterwards, and the view's texture stays bound on unit
// 0.
void GlRenderer::show_view(GLuint target, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // A scissor rectangle left on by other drawing would cut the copy down to a part of the
    // screen.
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(show_program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, view_target_->colour_texture());
    glBindVertexArray(show_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Takes the six planes out of the combined matrix. A point is inside when -w <= x <= w in clip
// space, and likewise for y and z, so each plane is the fourth row plus or minus one of the
// others. glm stores columns first, hence m[column][row]. With a light matrix the same sums give
// the light's box.
Frustum::Frustum(const glm::mat4& m) {
    auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 w = row(3);
    for (int i = 0; i < 3; ++i) {
        planes[2 * i] = w + row(i);
        planes[2 * i + 1] = w - row(i);
    }
    // Scaling the normals to length 1 makes the plane equation yield a distance in metres, which
    // sees compares with a radius.
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
}

// A sphere is dropped when it lies wholly behind one plane: with radius 0.5, a centre 0.4 behind
// is kept and one 0.6 behind is not. Near the corners a sphere just outside can pass, which costs
// a little drawing but loses nothing visible.
bool Frustum::sees(glm::vec3 centre, float radius) const {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

// Radius around the origin of the unscaled mesh, rounded up so that culling does not clip a
// corner: the box has half the diagonal of a unit cube, sqrt(3) / 2 = 0.86603, given as 0.8661. A
// mesh whose shape grows in make_mesh needs a larger value here.
float mesh_radius(core::Mesh mesh) {
    switch (mesh) {
    case core::Mesh::Box: return 0.8661f;
    case core::Mesh::Sphere: return 0.5f;
    case core::Mesh::Cylinder:
    case core::Mesh::Capsule: return 1.1181f;
    case core::Mesh::Plane: return 7.0711f;
    case core::Mesh::Quad: return 0.7072f;
    case core::Mesh::Cone: return 0.7072f;
    }
    // Larger than the radii above, so a mesh value without a case is culled late rather than too
    // early.
    return 8.0f;
}

// Makes a colour texture with a depth and stencil buffer of the same size. It ends with
// framebuffer 0 bound, whatever was bound before, and reports failure through complete(), which
// the owner should check before drawing.
Framebuffer::Framebuffer(int width, int height) : width_(width), height_(height) {
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    // One level, sampled without mipmaps and stored as BGRA (the unsized format takes the pixels' order):
    // what llvmpipe needs to stretch it on its fast path. Set before the storage is made, which
    // otherwise holds a whole chain of mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Depth and stencil share one buffer, attached below at the combined point.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// If this framebuffer is still bound, deleting it puts the binding back to 0.
Framebuffer::~Framebuffer() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
}

void Framebuffer::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

// Reads the whole picture from the framebuffer bound for reading, top row first, four bytes to a
// pixel.
std::vector<std::uint8_t> read_pixels(int width, int height) {
    std::vector<std::uint8_t> pixels(std::size_t(width) * 4 * std::size_t(height));
    read_pixel_rows(width, height, 0, height, pixels.data());
    return pixels;
}

// first counts rows from the top, and out needs room for width * 4 * count bytes. With height 100,
// first 10 and count 20, GL reads its rows 70 to 89; the swap then exchanges row 0 with 19, 1 with
// 18 and so on, while the middle row of an odd count stays put.
void read_pixel_rows(int width, int height, int first, int count, std::uint8_t* out) {
    const std::size_t row = std::size_t(width) * 4;
    // Rows are written without padding whatever alignment was set before; at 8, a row of 3 pixels
    // would take 16 bytes instead of 12 and upset the offsets below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, height - first - count, width, count, GL_RGBA, GL_UNSIGNED_BYTE, out);
    // GL counts rows from the bottom; images count them from the top.
    for (int top = 0, bottom = count - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(out + std::size_t(top) * row, out + std::size_t(top + 1) * row, out + std::size_t(bottom) * row);
}

}  // namespace frontend
