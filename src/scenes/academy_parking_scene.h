#pragma once
#include "platform/core/scene.h"

namespace scenes {

// The academy's parking side: the yard, the parking levels and the buses as templates, the starter, the
// countdown, the intro and fade screens, the driving HUD with its three control layouts and the in-game
// panels, whose next button goes on to the next parking level in this scene. A level whose data is
// broken is left out (one error); its slot stays empty and the starter places nothing for it.
void build_parking_academy(core::Scene& scene);

}  // namespace scenes
