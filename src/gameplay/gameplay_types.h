#pragma once
namespace core {
class Registry;
}
// Registers the passenger-transport components and the sound hooks with their fields and by-name methods.
void register_gameplay_types(core::Registry& registry);
void register_world_types(core::Registry& registry);
