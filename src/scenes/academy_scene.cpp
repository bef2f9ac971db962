#include "scenes/academy_scene.h"

#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "scenes/academy_parking_scene.h"
#include "scenes/coming_soon_scene.h"

namespace scenes {

void build_academy(core::Scene& scene) {
    const store::Store* prefs = scene.engine().find_service<store::Store>();
    if (prefs && prefs->get_int("mode") == 4) build_parking_academy(scene);
    else build_coming_soon(scene, "The academy's race track is still being built", "Races come with it. Back to the menu...");
}

}  // namespace scenes
