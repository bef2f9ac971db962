#include "scenes/build_list.h"

#include "scenes/city_drive_scene.h"
#include "scenes/preloading_scene.h"

namespace scenes {

// Scenes whose builders have not landed yet are empty; their names and indices are already the game's,
// so scripts and the loading flow can rely on them.
std::vector<core::SceneEntry> build_list() {
    return {
        {"Preloading", build_preloading},
        {"MainMenu", nullptr},
        {"CityDrive", build_city_drive},
        {"MadiumDrivingAcademy", nullptr},
        {"SnowCity", nullptr},
    };
}

}  // namespace scenes
