#pragma once
// The 3D renderer: draws a SceneView with OpenGL 3.3 (shaders kept GLES 3 compatible). Meshes are drawn
// instanced, one draw per primitive; one directional light with a shadow map, hemispheric ambient,
// exponential distance fog, and the procedural patterns as a texture array; particles in the world as
// points, in one draw.

#include <memory>
#include <vector>

#include "frontend/desktop/gl.h"
#include "frontend/desktop/scene_view.h"
#include "frontend/desktop/window.h"
#include "platform/services/log.h"

namespace frontend {

// What the front-end needs from a renderer; the GL one below is the only real one.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws into the bound framebuffer, which is width x height pixels.
    virtual void draw(const SceneView& view, int width, int height) = 0;
};

struct RenderSettings {
    bool shadows = true;
    int shadow_map_size = 1024;
    float shadow_range = 40.0f;  // metres around the camera's focus that receive shadows
    // A frame shows the shadow map drawn at the end of the frame before (a frame late, drawn alongside
    // the next frame's preparation); for a stream of frames such as the window's.
    bool pipelined_shadows = false;
    // Pipelined, the map is drawn again every this many frames (each samples it with the light's matrix
    // it was drawn with, so only what moves lags behind its shadow).
    int shadow_interval = 1;
    // The 3D view is drawn into a target of its own, resolution_scale times the screen's width and
    // height, and stretched over the screen (the UI, drawn after it, keeps the full size); the view
    // drawn last can then be shown again without drawing it (GlRenderer::show_again).
    bool own_target = false;
    float resolution_scale = 1.0f;
};

// The pixels the 3D view is drawn at for a screen of `size` (own_target), never less than 1 x 1.
Size scaled_size(Size size, float scale);

class Framebuffer;

class GlRenderer final : public Renderer {
    struct Key {
        explicit Key() = default;
    };

public:
    GlRenderer(Key, services::Log& log, RenderSettings settings) : log_(log), settings_(settings) {}
    // Needs a current GL 3.3 (or GLES 3) context. Null, with the reason logged, when a shader fails.
    static std::unique_ptr<GlRenderer> create(services::Log& log, RenderSettings settings = {});
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void draw(const SceneView& view, int width, int height) override;
    // Shows the view drawn last (own_target) again over a screen of width x height, without drawing it;
    // false, having done nothing, when there is none of that screen's size and the settings' scale.
    bool show_again(int width, int height);
    RenderSettings& settings() { return settings_; }
    // Laid over the 3D view in its own target (own_target): a translucent panel under the whole UI then
    // costs no blended pass at the screen's size. Transparent for none.
    void set_veil(core::Color veil) { veil_ = veil; }

    // What the last frame drew, for the F3 overlay and the benchmark.
    struct Stats {
        int meshes = 0, triangles = 0, particles = 0, shadow_meshes = 0, shadow_triangles = 0;
    };
    const Stats& stats() const { return stats_; }

    struct Instance {
        float model[16];
        float color[4];
        float params[4];  // pattern layer, repeats per metre, emissive, unused
        float scale[3];   // length of the model's axes, for normals and pattern coordinates
    };

private:
    struct MeshBuffers {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei index_count = 0;
    };
    // Instances of one mesh in one class: [first, first + count) of instances_.
    struct Range {
        GLsizei first = 0, count = 0;
    };
    // One slot per mesh and detail level: mesh * kDetailLevels + level.
    static constexpr int kSlots = 7 * 3;
    enum Group { kOpaqueCasting, kOpaqueOnly, kTransparent, kGroups };

    bool init();
    // Keeps what the camera sees (and, for the shadow pass, what lies in the light's box).
    void upload_instances(const SceneView& view, const glm::mat4& view_projection, const glm::mat4* light_matrix,
                          int height);
    void draw_meshes(const Range (&ranges)[kSlots][kGroups], Group first_group, Group last_group);
    void point_instances(GLsizei first);
    void draw_particles(const SceneView& view, const glm::mat4& view_projection, int height);
    glm::mat4 shadow_matrix(const SceneView& view) const;
    // Draws the casters of the last upload into the shadow map; false when shadows are off.
    bool render_shadow_map(const glm::mat4& light_matrix);
    // Blends the veil over the own target `target` of width x height.
    void lay_veil(GLuint target, int width, int height);
    // Stretches the own target's view over the framebuffer `target` of width x height.
    void show_view(GLuint target, int width, int height);

    services::Log& log_;
    RenderSettings settings_;
    Stats stats_;
    GLuint program_ = 0, shadow_program_ = 0, show_program_ = 0, show_vao_ = 0, veil_program_ = 0;
    GLint veil_u_colour_ = -1;
    core::Color veil_{0, 0, 0, 0};
    GLuint instance_buffer_ = 0;
    GLuint particle_program_ = 0, particle_vao_ = 0, particle_buffer_ = 0;
    struct ParticlePoint {
        float point[4];  // position, size
        float color[4];
    };
    std::vector<ParticlePoint> particles_;
    GLsizeiptr instance_capacity_ = 0;
    GLuint patterns_ = 0;
    GLuint shadow_texture_ = 0, shadow_fbo_ = 0;
    int shadow_texture_size_ = 0;
    glm::mat4 map_matrix_{1.0f};  // the light's matrix the shadow map was drawn with
    bool map_valid_ = false;
    int frames_since_map_ = 0;
    MeshBuffers meshes_[kSlots];
    Range ranges_[kSlots][kGroups];         // the camera's pass
    Range shadow_ranges_[kSlots][kGroups];  // the shadow pass: kOpaqueCasting only
    std::vector<Instance> instances_;
    struct Entry {
        float distance;
        Instance instance;
    };
    std::vector<std::vector<Entry>> buckets_;
    std::vector<std::vector<Entry>> shadow_buckets_;
    std::unique_ptr<Framebuffer> view_target_;  // own_target: where the 3D view is drawn
    Size view_target_for_{};                          // the screen the view in it was drawn for
    int drawn_meshes_ = 0, drawn_triangles_ = 0;

    struct Uniforms {
        GLint view_projection, light_matrix, light_dir, light_color, ambient, fog_color, fog_density, eye,
            shadows_on, patterns, shadow_map;
    } u_{};
    GLint shadow_u_matrix_ = -1;
    struct ParticleUniforms {
        GLint view_projection, eye, fog_color, fog_density, pixels_per_metre, largest;
    } particle_u_{};
};

// An off-screen colour and depth target: screenshots without a window, and frames for tests.
class Framebuffer {
public:
    Framebuffer(int width, int height);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;
    bool complete() const { return complete_; }
    void bind() const;
    GLuint id() const { return fbo_; }
    GLuint colour_texture() const { return colour_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_, height_;
    bool complete_ = false;
};

// Planes of a view volume, for culling whole meshes by their bounding spheres.
struct Frustum {
    explicit Frustum(const glm::mat4& clip_from_world);
    bool sees(glm::vec3 centre, float radius) const;
    glm::vec4 planes[6];
};

// The radius of the sphere around a mesh's origin that holds the whole unit mesh (see meshes.h).
float mesh_radius(core::Mesh mesh);

// RGBA rows from the top of the bound read framebuffer, ready for a PNG.
std::vector<std::uint8_t> read_pixels(int width, int height);
// The `count` rows from row `first` (counted from the top) of the bound read framebuffer, `height` rows
// high, into `out`, top row first.
void read_pixel_rows(int width, int height, int first, int count, std::uint8_t* out);

}  // namespace frontend
