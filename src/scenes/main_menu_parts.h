#pragma once
// The pieces of the menu scene's builder (main_menu_scene.cpp puts them together): the 3D depot and
// showcase (main_menu_world.cpp), and the screens (main_menu_screens.cpp, main_menu_garage.cpp).

#include <vector>

#include "platform/core/game_object.h"
#include "scenes/level_data.h"
#include "scenes/menu_data.h"
#include "scenes/ui_kit.h"

class Profile;
class mainManu;
class race_loader;

namespace ui {
class ParticleEffect;
}

namespace scenes::menu {

using core::GameObject;
using core::Ref;
using kit::Color;
using kit::Vector2;

using kit::ref;

inline constexpr Color kBlue = Color::rgb(40, 120, 200);
inline constexpr Color kGreen = Color::rgb(60, 170, 90);
inline constexpr Color kRed = Color::rgb(200, 60, 60);
inline constexpr Color kGrey = Color::rgb(90, 95, 105);
inline constexpr Color kGold = Color::rgb(250, 200, 40);
inline constexpr Color kDim = Color::rgb(10, 15, 25, 200);

// --- the 3D world -------------------------------------------------------------------------------------

struct World {
    GameObject* surroundings = nullptr;  // mainManu.mainMenu_envirn
    GameObject* stage = nullptr;         // the showcase stage, "garage"
    GameObject* depot_bus = nullptr;     // the bus parked on the stage outside the garage, "Garage"
    GameObject* showcase = nullptr;      // holds the garage's bus models, "players"
    std::vector<Ref<GameObject>> models; // by bus number
    ui::ParticleEffect* sparks = nullptr;
    ui::ParticleEffect* confetti = nullptr;
};

void build_camera(core::Scene& scene);
World build_world(core::Scene& scene, const BusSet& buses);

// --- drawings made of UI shapes -----------------------------------------------------------------------

// (The avatars are the shared kit's: kit::avatar.)
// A padlock, `size` tall.
GameObject& padlock(GameObject& parent, Vector2 anchor, Vector2 position, float size);
// A gold coin, `size` across.
GameObject& coin(GameObject& parent, Vector2 anchor, Vector2 position, float size);

// A button's caption.
ui::Text& caption_of(ui::Button& button);
ui::Button& coloured(ui::Button& button, Color colour);
// A box whose anchors and pivot are set apart: anchors `min` and `max`, pivot `pivot`, then offset and size.
GameObject& anchored(GameObject& parent, std::string name, Vector2 min, Vector2 max, Vector2 pivot, Vector2 position,
                     Vector2 size);
// A panel's closing animation: the boolean "back" fades it out and slides it down over `seconds`.
void closing_animation(GameObject& panel, float seconds);

// --- the screens --------------------------------------------------------------------------------------

// Returns the player's badge, whose Profile the name panel fills.
Profile& build_main_panel(GameObject& canvas, mainManu& menu, const Links& links, const std::vector<AvatarLook>& avatars);
void build_settings(GameObject& canvas, mainManu& menu);
void build_exit(GameObject& canvas, mainManu& menu);
void build_garage(GameObject& canvas, mainManu& menu, const World& world, const BusSet& buses);
void build_modes(GameObject& canvas, mainManu& menu);
void build_level_screens(GameObject& canvas, mainManu& menu, const MenuData& data);
void build_name_panel(GameObject& canvas, mainManu& menu, Profile& profile, const std::vector<AvatarLook>& avatars);
// The race object (lMode): shown, it loads the race through the loading screen, which the builder gives
// it once that is built.
race_loader& build_race_entry(GameObject& canvas, mainManu& menu);

}  // namespace scenes::menu
