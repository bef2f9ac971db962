#pragma once
namespace core {
class Registry;
}
// Registers the snow mode's panels with their fields and by-name methods (after the gameplay types,
// whose shared panels they build on).
void register_snow_types(core::Registry& registry);
