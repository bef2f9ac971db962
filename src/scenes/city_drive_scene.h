#pragma once
#include "platform/core/scene.h"

namespace scenes {

// The data file of the passenger levels, below the resources folder (the buses: bus_kit.h).
inline constexpr const char* kLevelsFile = "levels.json";

// 2 "CityDrive": a small city, the passenger levels and the buses as templates, the starter, the
// countdown, the intro, call and fade screens, the driving HUD with its three control layouts and the
// in-game panels. Levels or buses whose data is broken are left out (one error each); the starter then
// places nothing for them.
void build_city_drive(core::Scene& scene);

}  // namespace scenes
