#include "scenes/main_menu_scene.h"

#include "menus/mainManu.h"
#include "menus/race_loader.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/source.h"
#include "platform/core/engine.h"
#include "scenes/bus_kit.h"
#include "scenes/main_menu_parts.h"
#include "scenes/view_kit.h"
#include "state/Loading.h"
#include "world/interactiveSound.h"

namespace scenes {

using namespace menu;

void build_main_menu(core::Scene& scene) {
    // Roots in waking order: the menu first, so its first-run defaults are stored before anything reads
    // them; the sound hooks before the bars that click through them.
    build_camera(scene);
    core::Engine& engine = scene.find_root("Main Camera")->engine();
    GameObject& manager = scene.create("Menu Manager");
    auto& menu_controller = manager.add_component<mainManu>();

    const auto* clips = engine.find_service<audio::ClipLibrary>();
    auto clip = [clips](std::string_view name) { return clips ? clips->get(name) : audio::ClipPtr(); };
    GameObject& sounds = scene.create("Sound Hooks");
    sounds.set_tag("interactiveSound");
    sounds.add_component<audio::Source>().play_on_awake = false;
    sounds.add_component<interactiveSound>().Click_sound = clip(audio::clips::kClick);
    GameObject& music = scene.create("Menu Music");
    auto& tune = music.add_component<audio::Source>();
    tune.clip = clip(audio::clips::kMenuMusic);
    tune.loop = true;
    tune.set_channel(audio::Channel::Music);
    music.add_component<AudioPause>().is_music = true;

    const BusSet buses = kit::read_buses(engine);
    const Links links = read_links(engine);
    const MenuData data = read_menu(engine);
    const World world = build_world(scene, buses);
    menu_controller.mainMenu_envirn = ref(*world.surroundings);

    GameObject& screen = kit::canvas(scene, "Menu Canvas");
    Profile& profile = build_main_panel(screen, menu_controller, links, data.avatars);
    // Behind the main panel the view circles the depot's bus; in the garage a drag turns the bus shown.
    kit::circling_camera(*menu_controller.main_panel, *world.stage, {-1.5f, 4.2f, -15}, 1.6f, 6);
    kit::turned_by_drags(*world.showcase, 0.4f);
    build_settings(screen, menu_controller);
    build_exit(screen, menu_controller);
    build_garage(screen, menu_controller, world, buses);
    build_modes(screen, menu_controller);
    build_level_screens(screen, menu_controller, data);
    race_loader& race = build_race_entry(screen, menu_controller);
    build_name_panel(screen, menu_controller, profile, data.avatars);
    GameObject& loading = kit::loading_screen(screen, 2, 3, /*is_gameplay=*/false).game_object();
    menu_controller.loading_panel = ref(loading);
    race.loading_panel = ref(loading);
}

}  // namespace scenes
