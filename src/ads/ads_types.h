#pragma once

namespace core {
class Registry;
}

// The ad kit's components and the game's ad hooks, by name.
void register_ads_types(core::Registry& registry);
