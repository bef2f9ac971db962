#include "scenes/academy_parking_scene.h"

#include "gameplay/GameStarter.h"
#include "gameplay/ingamegui.h"
#include "modes/parking_sign.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/source.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/render_components.h"
#include "platform/vehicle/driving_camera.h"
#include "scenes/academy_parking_data.h"
#include "scenes/academy_parking_levels.h"
#include "scenes/academy_yard.h"
#include "scenes/bus_kit.h"
#include "scenes/screens_kit.h"
#include "scenes/ui_kit.h"
#include "state/GameManager1.h"
#include "state/GameManger.h"
#include "world/interactiveSound.h"

namespace scenes {

namespace {

using namespace kit;
using core::Ref;
using services::cat;

// This scene's build index: the next and restart buttons load it again.
constexpr int kAcademyScene = 3;

// Scene data: once the starter has placed its level, every guide arrow turns to that level's bay.
class PointArrowsAtTheBay : public core::Component {
public:
    void start() override {
        if (!GameStarter::instance || !GameStarter::instance->temp_level) return;
        if (core::GameObject* target = GameStarter::instance->temp_level->find_child("Bay/Target"))
            parking_sign::change_arrow(target);
    }
};

struct Screens {
    IngameScreens ingame;
    GameObject* start = nullptr;
    ui::Text* passengers = nullptr;
    ui::Text* time = nullptr;
};

Screens build_screens(GameObject& canvas_root, ingamegui& gui, GameStarter& starter) {
    Screens s;
    s.ingame = driving_screens(canvas_root, gui);

    GameObject& start = panel(canvas_root, "Start Panel", {700, 420}, /*shown=*/true);
    s.start = &start;
    label(start, "Title", "Park the bus in the marked bay", kTop, {0, 30}, {660, 50}, 34);
    label(start, "Hint", "Follow the arrows. Touch no cone and no barrier.", kTop, {0, 90}, {660, 40}, 24);
    label(start, "Seconds Label", "Seconds", kTop, {-90, 160}, {260, 50}, 28);
    s.time = &label(start, "Seconds", "0", kTop, {150, 160}, {120, 50}, 32);
    label(start, "Passengers Label", "Passengers", kTop, {-90, 220}, {260, 50}, 28);
    s.passengers = &label(start, "Passengers", "0", kTop, {150, 220}, {120, 50}, 32);
    button(start, "Start Button", "Start", kBottom, {0, -30}, {240, 70}, starter, "callPanelShow");

    ingame_panels(canvas_root, gui, s.ingame,
                  {.call = "Drive on to the next stop.",
                   .failed = "Level failed",
                   .fail_hint = "Keep clear of the cones and barriers, and mind the clock.",
                   .succeeded = "Parked!",
                   .next = "next_btn_pressed",
                   .scene = kAcademyScene});
    return s;
}

// The level templates are kept with the engine's templates, outside every scene: made the first time
// the academy loads in a run, they are not walked with the yard's objects, and next and restart find them
// made. The numbers are read again at each load, as the city reads its own.
constexpr const char* kLevelTemplates = "Academy Parking Levels";

void levels(core::Engine& engine, GameStarter& starter, ingamegui& gui) {
    const ParkingSet set = read_parking_levels(engine);
    core::Scene& kept = engine.templates();
    GameObject* holder = kept.find_root(kLevelTemplates);
    const bool make = !holder;
    if (make) holder = &kept.create(kLevelTemplates);
    // Slots up to the last level the file names, so a broken level leaves a hole (logged) and a stored
    // level past the last one finds no slot and goes back to the menu.
    const auto slots = std::size_t(set.last) + 1;
    starter.Levels.assign(slots, {});
    starter.LevelTime.assign(slots, 0);
    starter.LevelReward.assign(slots, 0);
    for (const ParkingLevelData& level : set.levels) {
        const auto slot = std::size_t(level.level);
        starter.Levels[slot] = Ref<GameObject>(make ? &parking_level_template(*holder, level)
                                                    : holder->find_child(cat("Level ", level.level)));
        starter.LevelTime[slot] = level.time;
        starter.LevelReward[slot] = level.reward;
    }
    gui.LevelReward = starter.LevelReward;
}

}  // namespace

void build_parking_academy(core::Scene& scene) {
    core::Engine& engine = scene.engine();
    // Roots in waking order: the countdown before the starter, the panels and sound hooks before what
    // looks them up, the arrows' target after the starter has placed its level.
    GameObject& environment = scene.create("Environment");
    GameObject& camera = scene.create("Main Camera");
    GameObject& yard = scene.create("Yard");
    GameObject& sounds = scene.create("Sound Hooks");
    GameObject& music = scene.create("Bus Music");
    GameObject& manager = scene.create("Game Manager");
    GameObject& canvas_root = canvas(scene, "InGame GUI");
    GameObject& starter_object = scene.create("Game Starter");
    GameObject& arrows = scene.create("Guide Arrows");
    GameObject& templates = scene.create("Templates");
    templates.set_active(false);  // never woken; the starter places copies of the buses

    auto& sky = environment.add_component<core::Environment>();
    sky.fog_density = 0.002f;
    GameObject& sun = environment.create_child("Sun");
    sun.transform().set_euler_angles({55, 35, 0});
    sun.add_component<core::DirectionalLight>();

    camera.set_tag("MainCamera");
    camera.add_component<core::Camera>();
    camera.add_component<vehicle::DrivingCamera>();

    build_academy_yard(yard);

    const auto* clips = engine.find_service<audio::ClipLibrary>();
    auto clip = [clips](std::string_view name) { return clips ? clips->get(name) : audio::ClipPtr(); };
    sounds.set_tag("interactiveSound");
    sounds.add_component<audio::Source>().play_on_awake = false;
    auto& hooks = sounds.add_component<interactiveSound>();
    hooks.Click_sound = clip(audio::clips::kClick);
    hooks.crash_sound = clip(audio::clips::kCrash);

    manager.add_component<GameManger>();
    manager.add_component<GameManager1>();

    canvas_root.set_tag("ingamegui");
    auto& gui = canvas_root.add_component<ingamegui>();
    auto& starter = starter_object.add_component<GameStarter>();
    const Screens screens = build_screens(canvas_root, gui, starter);
    hand_to_starter(starter, screens.ingame);
    starter.start_panel = ref(*screens.start);
    starter.No_of_Passenger_in_Level = ref(*screens.passengers);
    starter.GivenTime = ref(*screens.time);

    arrows.add_component<PointArrowsAtTheBay>();
    levels(engine, starter, gui);
    kit::Fleet buses = kit::fleet(engine, templates, music);
    starter.Players = std::move(buses.buses);
    starter.PlayerBGMusic = std::move(buses.music);
    hooks.buses_sound = std::move(buses.voices);
}

}  // namespace scenes
