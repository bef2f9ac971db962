#pragma once
// Null-safe steps on scene objects: a missing reference or instance skips the step, as the game expects.

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

class passangerMovement;

namespace physics {
class Body;
}

namespace gameplay {

inline void set_shown(const core::Ref<core::GameObject>& object, bool shown) {
    if (object) object->set_active(shown);
}

inline bool is_shown(const core::Ref<core::GameObject>& object) { return object && object->active_self(); }

// Element i of a scene-data array, or an empty handle when the array is too short.
template <class T>
core::Ref<T> entry(const std::vector<core::Ref<T>>& list, int i) {
    return i >= 0 && std::size_t(i) < list.size() ? list[std::size_t(i)] : core::Ref<T>();
}

template <class T>
T value_at(const std::vector<T>& list, int i, T fallback = T{}) {
    return i >= 0 && std::size_t(i) < list.size() ? list[std::size_t(i)] : fallback;
}

// The physics body on the object or one of its parents.
physics::Body* body_of(core::GameObject* object);
// Makes the body kinematic (stands still where it is) or lets it move again.
void set_kinematic(core::GameObject* object, bool kinematic);

// The bool parameter of the animator on a passenger figure (or below it).
void set_figure_bool(const core::Ref<core::GameObject>& figure, std::string_view name, bool value);
passangerMovement* walker_of(const core::Ref<core::GameObject>& figure);

inline core::GameObject* player_bus(const core::Engine& engine) { return engine.find_with_tag("Player"); }

}  // namespace gameplay
