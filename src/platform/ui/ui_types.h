#pragma once
// The whole UI toolkit in one include, and its registration with the engine's registry.

#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphics.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/particles.h"

namespace core {
class Registry;
}

namespace ui {

// Registers every UI component type with its fields (every reference among them, so template copies
// re-point them) and its by-name methods. Vector2 fields read and write as Vector3 (z = 0), colours
// as a list of four numbers (r, g, b, a), enumerations as their ordinal.
void register_ui_types(core::Registry& registry);

}  // namespace ui
