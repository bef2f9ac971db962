#pragma once
#include "platform/core/scene.h"

namespace scenes {

// 3 "MadiumDrivingAcademy": the driving academy. Its side is picked by the stored "mode": 4 the parking
// yard with its levels (academy_parking_scene.h); any other mode the race side, built on its own.
void build_academy(core::Scene& scene);

}  // namespace scenes
