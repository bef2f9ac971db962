#pragma once

namespace core {
class Registry;
}

// The cameras and view controls, and the ambient traffic and level furniture of the streets.
void register_view_and_traffic_types(core::Registry& registry);
