/*
 * Finds bodies, animators and walkers for the gameplay code and passes over what is missing, so
 * callers need no checks of their own before setting a state.
 */
#include "gameplay/scene_access.h"

#include "gameplay/passangerMovement.h"
#include "platform/physics/body.h"
#include "platform/ui/animator.h"

namespace gameplay {

// Searching the parents lets a caller pass a child part of the bus.
physics::Body* body_of(core::GameObject* object) { return object ? object->get_component_in_parent<physics::Body>() : nullptr; }

void set_kinematic(core::GameObject* object, bool kinematic) {
    if (physics::Body* body = body_of(object)) body->set_kinematic(kinematic);
}

void set_figure_bool(const core::Ref<core::GameObject>& figure, std::string_view name, bool value) {
    if (!figure) return;
    if (auto* anim = figure->get_component_in_children<ui::Animator>(true)) anim->set_bool(name, value);
}

// Looks on the figure itself only, unlike the animator search above, and the caller must check for
// null.
passangerMovement* walker_of(const core::Ref<core::GameObject>& figure) {
    return figure ? figure->get_component<passangerMovement>() : nullptr;
}

}  // namespace gameplay
