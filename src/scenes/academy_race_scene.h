#pragma once
#include "platform/core/scene.h"

namespace scenes {

// The race side of 3 "MadiumDrivingAcademy" (the stored mode 2): the academy's open ground where the
// courses of races.json are laid, the opponent search, the race HUD and panels, the buses and the
// opponent. The race starter places the stored race's course (academy_race_courses.h).
void build_race_academy(core::Scene& scene);

}  // namespace scenes
