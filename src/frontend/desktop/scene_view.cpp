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

struct Collector {
    SceneView& out;
    const core::Camera* camera = nullptr;
    bool camera_is_main = false;
    const core::DirectionalLight* light = nullptr;
    const core::Environment* environment = nullptr;

    void offer_camera(const core::Camera& c) {
        const bool is_main = c.game_object().compare_tag("MainCamera");
        if (!camera || c.depth > camera->depth || (c.depth == camera->depth && is_main && !camera_is_main)) {
            camera = &c;
            camera_is_main = is_main;
        }
    }

    // `posed` is the world matrix of the parent when a figure's pose above moved it; otherwise the
    // transform's own world matrix holds, kept from frame to frame until something moves.
    void visit(const core::GameObject& object, const glm::mat4* posed) {
        if (!object.active_self()) return;
        glm::mat4 world = posed ? *posed * object.transform().local_matrix() : object.transform().local_to_world();
        // A figure's animator poses it and what it carries: offset in metres, rotation in Euler degrees,
        // scale, all in the object's own frame. Poses of UI elements are the UI's.
        if (const auto* animator = object.get_component<ui::Animator>();
            animator && animator->enabled() && !ui::root_canvas(object)) {
            const ui::Pose& pose = animator->pose();
            world = glm::translate(world, pose.offset.glm()) *
                    glm::mat4_cast(core::Quaternion::euler(pose.rotation).glm());
            world = glm::scale(world, pose.scale.glm());
            posed = &world;
        }
        for (const auto& component : object.components()) {
            if (!component->enabled()) continue;
            const core::Component* c = component.get();
            if (auto* mesh = dynamic_cast<const core::MeshRenderer*>(c)) {
                out.items.push_back({world, mesh->mesh, mesh->color, mesh->pattern, mesh->pattern_scale,
                                     mesh->emissive, mesh->cast_shadows});
            } else if (auto* cam = dynamic_cast<const core::Camera*>(c)) {
                offer_camera(*cam);
            } else if (auto* l = dynamic_cast<const core::DirectionalLight*>(c)) {
                if (!light) light = l;
            } else if (auto* env = dynamic_cast<const core::Environment*>(c)) {
                if (!environment) environment = env;
            } else if (auto* effect = dynamic_cast<const ui::ParticleEffect*>(c)) {
                if (ui::root_canvas(object)) continue;
                const core::Vector3 origin = effect->transform().position();
                for (const ui::Particle& p : effect->particles())
                    out.particles.push_back({(origin + p.position).glm(), effect->size_of(p), effect->color_of(p)});
            }
        }
        for (const auto& child : object.children()) visit(*child, posed ? &world : nullptr);
    }
};

}  // namespace

glm::mat4 SceneView::projection(int width, int height) const {
    const float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    return glm::perspectiveLH_NO(glm::radians(field_of_view), aspect, near_clip, far_clip);
}

void collect_scene(core::Engine& engine, SceneView& out) {
    out.items.clear();
    out.particles.clear();
    Collector collector{out};
    auto visit_scene = [&](const core::Scene& scene) {
        for (const auto& root : scene.roots()) collector.visit(*root, nullptr);
    };
    if (const core::Scene* scene = engine.active_scene()) visit_scene(*scene);
    visit_scene(engine.survivors());

    out.has_camera = collector.camera != nullptr;
    if (const core::Camera* cam = collector.camera) {
        const core::Transform& t = cam->transform();
        out.eye = t.position().glm();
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

    const core::Environment defaults;
    const core::Environment& env = collector.environment ? *collector.environment : defaults;
    out.ambient = to_vec3(env.ambient);
    out.fog_color = to_vec3(env.fog_color);
    out.fog_density = env.fog_density;
}

}  // namespace frontend
