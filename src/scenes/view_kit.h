#pragma once
// The cameras and view controls the players meet, for the scene builders:
//   - the driving HUD's camera switch and the free look it shows (camera_switch), in every gameplay scene;
//   - a camera that circles a show-piece while a screen is up (circling_camera), behind the menu's main panel;
//   - a show-piece turned by horizontal drags (turned_by_drags), the garage's bus.

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace scenes::kit {

// A camera button on the driving HUD (CameraChange) and the free look it shows and hides: an orbit camera
// round the player's bus (OrbitMovement), turned by dragging anywhere on the screen that no button takes
// (FixedTouchField, with the mouse held or a finger).
void camera_switch(core::Scene& scene, core::GameObject& hud);

// A camera under `screen`, drawn over the scene's own while the screen is shown: it starts at `from`,
// looking at `centre`'s point `look_height` up, and circles it (CameraRotating) at `degrees_per_second`.
void circling_camera(core::GameObject& screen, core::GameObject& centre, core::Vector3 from, float look_height,
                     float degrees_per_second);

// `piece` turns about its upright axis as the player drags across the screen (Rotate_CharacterByTouch),
// `degrees_per_pixel` against the drag.
void turned_by_drags(core::GameObject& piece, float degrees_per_pixel);

}  // namespace scenes::kit
