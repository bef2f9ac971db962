#pragma once
// The game's numbered build list: the five scenes in the order the game loads them by index.

#include <vector>

#include "platform/core/scene.h"

namespace scenes {

// 0 "Preloading", 1 "MainMenu", 2 "CityDrive", 3 "MadiumDrivingAcademy", 4 "SnowCity".
std::vector<core::SceneEntry> build_list();

}  // namespace scenes
