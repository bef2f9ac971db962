/*
 * Sets up extra cameras and view controls by adding components and filling in their settings; the
 * movement itself is left to those components. Both cameras get depth 1 and sit on objects that
 * can be hidden, so showing or hiding the object decides whether the camera is in use.
 */
#include "scenes/view_kit.h"

#include "platform/core/camera.h"
#include "platform/ui/layout.h"
#include "scenes/ui_kit.h"
#include "world/CameraChange.h"
#include "world/CameraRotating.h"
#include "world/OrbitMovement.h"
#include "world/Rotate_CharacterByTouch.h"

namespace scenes::kit {

using core::Ref;

void camera_switch(core::Scene& scene, GameObject& hud) {
    GameObject& look = scene.create("Free Look");
    // Hidden from the start, so the driving camera has the view until the switch is pressed. The
    // drag area is a child and is hidden with it, so it takes no drags while driving.
    look.set_active(false);
    look.transform().set_euler_angles({18, 0, 0});
    look.add_component<core::Camera>().depth = 1;  // over the driving camera while shown
    auto& orbit = look.add_component<OrbitMovement>();
    orbit.target_tag = "Player";
    orbit.distance = 22;
    orbit.ypos = 2;
    orbit.yMinLimit = 4;  // never down through the road
    // Under the HUD's canvas, so its buttons take their presses first.
    GameObject& canvas = look.create_child("Free Look Area");
    canvas.add_component<ui::Canvas>().sort_order = -1;
    GameObject& area = fill(canvas, "Drag Area");
    // Draws nothing, but gives the touch field a full-screen surface that presses can hit.
    image(area, Color::clear());
    area.add_component<FixedTouchField>();

    GameObject& switcher = hud.create_child("Camera Switch");
    auto& change = switcher.add_component<CameraChange>();
    change.cam = Ref<GameObject>(look);
    button(hud, "Camera Button", "CAM", kTopRight, {-125, 20}, {90, 90}, change, "changecamera");
}

void circling_camera(GameObject& screen, GameObject& centre, core::Vector3 from, float look_height,
                     float degrees_per_second) {
    GameObject& camera = screen.create_child("Circling Camera");
    camera.transform().set_position(from);
    camera.transform().look_at(centre.transform().position() + core::Vector3{0, look_height, 0});
    camera.add_component<core::Camera>().depth = 1;
    auto& circling = camera.add_component<CameraRotating>();
    circling.center = Ref<GameObject>(centre);
    // The full distance to the centre's own position, height included and `look_height` left out:
    // a start 3 up and 4 away gives a radius of 5.
    circling.radius = (from - centre.transform().position()).magnitude();
    circling.rotationSpeed = degrees_per_second;
}

void turned_by_drags(GameObject& piece, float degrees_per_pixel) {
    auto& turner = piece.add_component<Rotate_CharacterByTouch>();
    turner.center = Ref<GameObject>(piece);  // its own pivot: the look toward it leaves it as it is
    turner.rotationSpeed = degrees_per_pixel;
}

}  // namespace scenes::kit
