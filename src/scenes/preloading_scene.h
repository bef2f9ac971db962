#pragma once
#include "platform/core/scene.h"

namespace scenes {

// 0 "Preloading": the consent panel of the first start and the loading screen that brings up the menu.
void build_preloading(core::Scene& scene);

// Length of the consent panel's closing animation; the consent screen shows the loading screen after it.
inline constexpr float kConsentCloseSeconds = 1.4f;

}  // namespace scenes
