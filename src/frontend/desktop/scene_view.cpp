/*
 * Walks the engine's object trees once per call and flattens what is to be drawn into a SceneView.
 * Collector goes depth first from each root, carrying world matrices down, appending meshes and
 * particles as it meets them and noting candidates for camera, light and environment. Only after
 * both the active scene and the survivors are walked does collect_scene turn the chosen ones into
 * matrices and colours. The view's vectors and its table of component kinds are kept between
 * calls, so the same SceneView should be passed each frame.
 */
#include "frontend/desktop/scene_view.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/camera.h"
#include "platform/ui/animator.h"
#include "platform/ui/layout.h"
#include "platform/ui/particles.h"

namespace frontend {
namespace {

glm::vec3 to_vec3(core::Color c) { return {c.r, c.g, c.b}; }

// Stored as a plain byte in SceneView::component_kinds, which lets the header stay free of this
// enum.
enum Kind : std::uint8_t { kOther, kMesh, kCamera, kLight, kEnvironment, kParticles, kAnimator };

// Costs up to six dynamic casts, which is why Collector::kind asks only once per concrete type.
Kind kind_of(const core::Component& c) {
    if (dynamic_cast<const core::MeshRenderer*>(&c)) return kMesh;
    if (dynamic_cast<const core::Camera*>(&c)) return kCamera;
    if (dynamic_cast<const core::DirectionalLight*>(&c)) return kLight;
    if (dynamic_cast<const core::Environment*>(&c)) return kEnvironment;
    if (dynamic_cast<const ui::ParticleEffect*>(&c)) return kParticles;
    if (dynamic_cast<const ui::Animator*>(&c)) return kAnimator;
    return kOther;
}

struct Collector {
    SceneView& out;
    const core::Camera* camera = nullptr;
    bool camera_is_main = false;
    const core::DirectionalLight* light = nullptr;
    const core::Environment* environment = nullptr;

    // Ties keep the earlier camera unless only the newcomer is tagged: with untagged A and tagged
    // B both at depth 0, B replaces A, but an untagged C at depth 1 then replaces B.
    void offer_camera(const core::Camera& c) {
        const bool is_main = c.game_object().compare_tag("MainCamera");
        if (!camera || c.depth > camera->depth || (c.depth == camera->depth && is_main && !camera_is_main)) {
            camera = &c;
            camera_is_main = is_main;
        }
    }

    // The key is the component's exact dynamic type, so one answer holds for every instance, and
    // the static_casts in visit rely on it.
    Kind kind(const core::Component& c) {
        const auto [at, added] = out.component_kinds.try_emplace(&typeid(c), kOther);
        if (added) at->second = kind_of(c);
        return Kind(at->second);
    }

    const ui::Animator* first_animator(const core::GameObject& object) {
        for (const auto& component : object.components())
            if (kind(*component) == kAnimator) return static_cast<const ui::Animator*>(component.get());
        return nullptr;
    }

    // `posed` is the world matrix of the parent when a figure's pose above moved it; otherwise the
    // transform's own world matrix holds, kept from frame to frame until something moves.
    void visit(const core::GameObject& object, const glm::mat4* posed) {
        // Returning here drops the whole subtree, so children need no check of their ancestors.
        if (!object.active_self()) return;
        glm::mat4 world = posed ? *posed * object.transform().local_matrix() : object.transform().local_to_world();
        // A figure's animator poses it and what it carries: offset in metres, rotation in Euler degrees,
        // scale, all in the object's own frame. Poses of UI elements are the UI's.
        if (const auto* animator = first_animator(object); animator && animator->enabled() && !ui::root_canvas(object)) {
            const ui::Pose& pose = animator->pose();
            // Applied to a point from right to left: scale, then rotation, then offset, and last
            // the object's own world matrix.
            world = glm::translate(world, pose.offset.glm()) *
                    glm::mat4_cast(core::Quaternion::euler(pose.rotation).glm());
            world = glm::scale(world, pose.scale.glm());
            // From here down the transforms' kept matrices no longer match what is shown, so
            // children must multiply from this one. The pointer to a local is good because the
            // recursion ends before this call returns.
            posed = &world;
        }
        for (const auto& component : object.components()) {
            if (!component->enabled()) continue;
            const core::Component* c = component.get();
            switch (kind(*c)) {
            case kMesh: {
                const auto& mesh = *static_cast<const core::MeshRenderer*>(c);
                out.items.push_back({world, mesh.mesh, mesh.color, mesh.pattern, mesh.pattern_scale, mesh.emissive,
                                     mesh.cast_shadows});
                break;
            }
            case kCamera:
                offer_camera(*static_cast<const core::Camera*>(c));
                break;
            case kLight:
                if (!light) light = static_cast<const core::DirectionalLight*>(c);
                break;
            case kEnvironment:
                if (!environment) environment = static_cast<const core::Environment*>(c);
                break;
            case kParticles: {
                if (ui::root_canvas(object)) break;
                const auto& effect = *static_cast<const ui::ParticleEffect*>(c);
                const core::Vector3 origin = effect.transform().position();
                for (const ui::Particle& p : effect.particles())
                    out.particles.push_back({(origin + p.position).glm(), effect.size_of(p), effect.color_of(p)});
                break;
            }
            case kAnimator:
            case kOther:
                break;
            }
        }
        // Null when nothing above is posed, which lets children take their kept world matrix
        // instead of a multiplication.
        for (const auto& child : object.children()) visit(*child, posed ? &world : nullptr);
    }
};

}  // namespace

// A height of zero gives an aspect of 1 rather than a division by zero. Depth maps to -1..1,
// OpenGL's clip range.
glm::mat4 SceneView::projection(int width, int height) const {
    const float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    return glm::perspectiveLH_NO(glm::radians(field_of_view), aspect, near_clip, far_clip);
}

void collect_scene(core::Engine& engine, SceneView& out) {
    // Clearing keeps the vectors' capacity, so a steady scene soon stops allocating.
    out.items.clear();
    out.particles.clear();
    Collector collector{out};
    auto visit_scene = [&](const core::Scene& scene) {
        for (const auto& root : scene.roots()) collector.visit(*root, nullptr);
    };
    if (const core::Scene* scene = engine.active_scene()) visit_scene(*scene);
    // Walked second, so a light or environment in the active scene wins over a survivor's, as does
    // an equal camera.
    visit_scene(engine.survivors());

    // Without a camera the fields below keep their values from an earlier call, so has_camera must
    // be read first; the light's fields behave the same way.
    out.has_camera = collector.camera != nullptr;
    if (const core::Camera* cam = collector.camera) {
        const core::Transform& t = cam->transform();
        out.eye = t.position().glm();
        // Built from position and rotation alone, so a scaled camera object does not stretch the
        // view.
        const glm::mat4 pose = glm::translate(glm::mat4(1.0f), out.eye) * glm::mat4_cast(t.rotation().glm());
        out.view = glm::inverse(pose);
        out.field_of_view = cam->field_of_view;
        out.near_clip = cam->near_clip;
        out.far_clip = cam->far_clip;
        out.background = cam->background;
    }

    out.has_light = collector.light != nullptr;
    if (const core::DirectionalLight* l = collector.light) {
        out.light_direction = glm::normalize(l->transform().forward().glm());
        out.light_color = to_vec3(l->color) * l->intensity;
    }

    // Fog and ambient fall back to a fresh Environment's values, so nothing lingers from a scene
    // that had its own.
    const core::Environment defaults;
    const core::Environment& env = collector.environment ? *collector.environment : defaults;
    out.ambient = to_vec3(env.ambient);
    out.fog_color = to_vec3(env.fog_color);
    out.fog_density = env.fog_density;
}

}  // namespace frontend
