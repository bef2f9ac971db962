#pragma once
namespace core {
class Registry;
}
// Registers the parking components with their fields and by-name methods.
void register_parking_types(core::Registry& registry);
