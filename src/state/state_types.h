#pragma once
namespace core {
class Registry;
}
// Registers the components of the game state and flow (holders, consent and loading screens).
void register_state_types(core::Registry& registry);
