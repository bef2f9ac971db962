#pragma once
#include "platform/core/scene.h"

namespace scenes {

// 1 "MainMenu": the bus depot in 3D behind the main panel (Play, settings, exit, the links, sharing and
// the cross-promotion strip), the settings with the sound and music bars, the controls screen and the
// exit dialog; the garage with the six buses on a showcase stage; the mode panel; a level screen for each
// of modes 1, 3 and 4; the user-name panel; the loading screen. Its numbers come from menu.json,
// links.json, buses.json and levels.json.
void build_main_menu(core::Scene& scene);

}  // namespace scenes
