/*
 * Picks the side of the academy to build from the stored mode, read once while the scene is built;
 * with no store the mode counts as 0, which leads to the coming-soon screen.
 */
#include "scenes/academy_scene.h"

#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "scenes/academy_parking_scene.h"
#include "scenes/academy_race_scene.h"
#include "scenes/coming_soon_scene.h"

namespace scenes {

void build_academy(core::Scene& scene) {
    const store::Store* prefs = scene.engine().find_service<store::Store>();
    const int mode = prefs ? prefs->get_int("mode") : 0;
    if (mode == 4) build_parking_academy(scene);
    else if (mode == 2) build_race_academy(scene);
    else build_coming_soon(scene, "The academy holds the parking levels and the races", "Pick one in the menu. Back to the menu...");
}

}  // namespace scenes
