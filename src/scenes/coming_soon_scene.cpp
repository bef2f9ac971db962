/*
 * Builds a scene of just a camera and a canvas, with a title and a message as children of the
 * loading screen, so that they show and hide with it.
 */
#include "scenes/coming_soon_scene.h"

#include "platform/core/camera.h"
#include "scenes/ui_kit.h"
#include "state/Loading.h"

namespace scenes {

using namespace kit;

void build_coming_soon(core::Scene& scene, std::string title, std::string message) {
    GameObject& camera = scene.create("Main Camera");
    camera.set_tag("MainCamera");
    camera.add_component<core::Camera>().background = Color::rgb(25, 35, 55);

    GameObject& screen = canvas(scene, "Canvas");
    GameObject& loading = loading_screen(screen, 1, kComingSoonSeconds, /*is_gameplay=*/false).game_object();
    label(loading, "Title", std::move(title), kCentre, {0, -230}, {1000, 60}, 44);
    label(loading, "Message", std::move(message), kCentre, {0, -160}, {1000, 50}, 28);
    // Shown last, when both labels are on it.
    loading.set_active(true);
}

}  // namespace scenes
