#pragma once
namespace core {
class Registry;
}
// Registers the menu components with their fields and by-name methods.
void register_menus_types(core::Registry& registry);
