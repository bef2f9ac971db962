#include "scenes/build_list.h"

namespace scenes {

// The scenes are empty until their builders land; the names and indices are already the game's, so
// scripts and the loading flow can rely on them.
std::vector<core::SceneEntry> build_list() {
    return {
        {"Preloading", nullptr},
        {"MainMenu", nullptr},
        {"CityDrive", nullptr},
        {"MadiumDrivingAcademy", nullptr},
        {"SnowCity", nullptr},
    };
}

}  // namespace scenes
