#include "scenes/build_list.h"

#include "scenes/academy_scene.h"
#include "scenes/city_drive_scene.h"
#include "scenes/coming_soon_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/preloading_scene.h"
#include "scenes/snow_city_scene.h"

namespace scenes {

// Scenes whose builders have not landed yet are empty, or say so and go back to the menu; their names
// and indices are already the game's, so scripts and the loading flow can rely on them.
std::vector<core::SceneEntry> build_list() {
    return {
        {"Preloading", build_preloading},
        {"MainMenu", build_main_menu},
        {"CityDrive", build_city_drive},
        {"MadiumDrivingAcademy", build_academy},
        {"SnowCity", build_snow_city},
    };
}

}  // namespace scenes
