#pragma once
// Scenes whose modes have not landed yet: a short message over the loading screen, which goes back to
// the menu once its bar is full. To be replaced by the real scene builders.

#include <string>

#include "platform/core/scene.h"

namespace scenes {

// The message shows for the loading screen's wait (kComingSoonSeconds), then scene 1 loads.
void build_coming_soon(core::Scene& scene, std::string title, std::string message);

inline constexpr float kComingSoonSeconds = 3.0f;

}  // namespace scenes
