#pragma once

namespace core {
class Registry;

// Registers the engine's own component types (camera, mesh renderer, light, environment).
void register_core_types(Registry& registry);
}  // namespace core
