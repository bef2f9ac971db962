#pragma once
#include "platform/core/scene.h"

namespace scenes {

// 3 "MadiumDrivingAcademy": the driving academy. Its side is picked by the stored "mode": 4 the parking
// yard with its levels (academy_parking_scene.h), 2 the race courses (academy_race_scene.h); any other
// mode says so and goes back to the menu.
void build_academy(core::Scene& scene);

}  // namespace scenes
