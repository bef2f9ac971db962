/*
 * Enters four component types in a registry, pairing field names with member pointers.
 * Engine::instantiate looks types up in its registry and leaves out of a copy, with an error, a
 * component whose type it cannot find there.
 */
#include "platform/core/core_types.h"

#include "platform/core/camera.h"
#include "platform/core/registry.h"
#include "platform/core/render_components.h"

namespace core {

void register_core_types(Registry& r) {
    r.add<Camera>("Camera")
        .field("field_of_view", &Camera::field_of_view)
        .field("near_clip", &Camera::near_clip)
        .field("far_clip", &Camera::far_clip)
        .field("depth", &Camera::depth);
    r.add<MeshRenderer>("MeshRenderer")
        .field("pattern_scale", &MeshRenderer::pattern_scale)
        .field("cast_shadows", &MeshRenderer::cast_shadows)
        .field("emissive", &MeshRenderer::emissive);
    r.add<DirectionalLight>("DirectionalLight").field("intensity", &DirectionalLight::intensity);
    r.add<Environment>("Environment").field("fog_density", &Environment::fog_density);
}

}  // namespace core
