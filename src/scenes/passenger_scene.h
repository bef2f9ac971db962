#pragma once
// The scene a passenger-level mode is played in, without its world: the roots in waking order, the
// driving HUD and the panels wired to the mode's panel controller and the starter, the level templates
// with their times and rewards, and the buses. The city (mode 1) and the snowed-in city (mode 3) are
// this scene with their own town round it.
//
//   Environment          Environment, "Sun"
//   Main Camera          tagged "MainCamera": Camera, DrivingCamera
//   <world>              the town, the caller's
//   Sound Hooks          tagged "interactiveSound"
//   Bus Music            one music object per bus
//   Game Manager         GameManger, GameManager1
//   InGame GUI           tagged "ingamegui": the mode's panels, HUD, countdown, intro, call, fade, pause,
//                        fail, success, resume and loading panels
//   Game Starter         GameStarter
//   Bus Recovery         BusRecovery, whose road areas the caller gives
//   Traffic              the ambient traffic group, the caller's (traffic_kit.h)
//   Templates            inactive: the bus templates
// The level templates are kept for the run among the engine's templates ("<world> Levels"), each made
// when its level is first played.

#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "scenes/level_data.h"
#include "scenes/screens_kit.h"

class BusRecovery;
class GameStarter;
class InGamePanels;
class interactiveSound;

namespace scenes::kit {

struct PassengerScene {
    std::string world_name = "City";
    // The panel controller of the mode, added to the panels' canvas.
    std::function<InGamePanels&(core::GameObject& canvas)> add_panels;
    // The intro panel's title, and what the panels say and where their buttons lead (screens_kit.h).
    std::string intro_title = "Pick up your passengers!";
    IngameWords words{.call = "A passenger is calling! Drive to the next stop.",
                      .failed = "Time is up!",
                      .fail_hint = "",
                      .succeeded = "Level complete!",
                      .next = "next_park_level",
                      .scene = 2};
    // The buses as the data gives them, or changed for this scene (a snowed-in road grips less).
    std::function<void(BusData&)> tune_bus;
};

struct PassengerSceneParts {
    core::GameObject* environment = nullptr;
    core::GameObject* camera = nullptr;
    core::GameObject* world = nullptr;
    core::GameObject* traffic = nullptr;
    GameStarter* starter = nullptr;
    InGamePanels* panels = nullptr;
    BusRecovery* recovery = nullptr;
    // The level the starter will place, as the store holds it; null when it can place none (it then goes
    // back to the menu). Points into the set given to passenger_scene().
    const LevelData* level = nullptr;
};

// Builds the scene above with `levels` as its level templates (indexed by level number; slot 0 and the
// numbers the set lacks hold none).
PassengerSceneParts passenger_scene(core::Scene& scene, const PassengerScene& setup, const LevelSet& levels);

// The levels of a data file, read and checked once a run (next and restart load the scene again), each
// fault logged once; none when the file is missing or unreadable.
const LevelSet& read_level_file(core::Engine& engine, std::string_view file, int last_level = kMaxLevel);

}  // namespace scenes::kit
