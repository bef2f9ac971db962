#include "scenes/passenger_scene.h"

#include <nlohmann/json.hpp>

#include "gameplay/BusRecovery.h"
#include "gameplay/DrivingHud.h"
#include "gameplay/GameStarter.h"
#include "gameplay/InGamePanels.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/source.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/render_components.h"
#include "platform/store/store.h"
#include "platform/vehicle/driving_camera.h"
#include "scenes/bus_kit.h"
#include "scenes/city_templates.h"
#include "scenes/kept_data.h"
#include "scenes/screens_kit.h"
#include "scenes/ui_kit.h"
#include "state/GameManager1.h"
#include "state/GameManger.h"
#include "state/Loading.h"
#include "world/interactiveSound.h"

namespace scenes::kit {

namespace {

using core::Ref;
using core::Vector3;
using services::cat;

ui::Image& bar(GameObject& parent, std::string name, std::string caption, Vector2 position, Color color) {
    GameObject& back = box(parent, std::move(name), kTopLeft, position, {240, 24});
    image(back, Color::rgb(30, 30, 30, 200));
    label(back, "Caption", std::move(caption), {0, 0.5f}, {-70, 0}, {60, 24}, 18);
    auto& fill_image = image(fill(back, "Fill", 3), color);
    fill_image.type = ui::ImageType::Filled;
    fill_image.fill_method = ui::FillMethod::Horizontal;
    return fill_image;
}

// The driving screens, the passenger HUD's bars and read-outs, the intro with the level's numbers, and
// the panels, in waking order; the starter gets its references to all of them.
void build_screens(GameObject& canvas_root, const PassengerScene& setup, InGamePanels& gui, GameStarter& starter,
                   BusRecovery& recovery) {
    IngameScreens screens = driving_screens(canvas_root, gui);

    // What the passenger HUD holds more.
    GameObject& hud = *screens.hud;
    // Back on the road at the last stop passed, for a bus that is stuck (the R key does the same).
    button(hud, "Recover Button", "Reset", kTopRight, {-20, 125}, {90, 50}, recovery, "recover");
    gui.petrol_bar = ref(bar(hud, "Fuel Bar", "Fuel", {90, 110}, Color::rgb(240, 180, 40)));
    gui.fill_bar = ref(bar(hud, "Progress Bar", "Trip", {90, 145}, Color::rgb(80, 200, 90)));
    auto& readouts = hud.add_component<DrivingHud>();
    readouts.fuel = gui.petrol_bar;
    readouts.trip = gui.fill_bar;
    // Under the countdown, which sits outside the HUD.
    readouts.stop_distance = ref(label(hud, "Stop Distance", "", kTop, {0, 80}, {300, 36}, 26));

    GameObject& start = panel(canvas_root, "Start Panel", {640, 440}, /*shown=*/true);
    label(start, "Title", setup.intro_title, kTop, {0, 30}, {600, 50}, 34);
    const char* rows[] = {"Passengers", "Bags", "Seconds"};
    ui::Text* values[3] = {};
    for (int i = 0; i < 3; ++i) {
        label(start, cat(rows[i], " Label"), rows[i], kTop, {-90, 110 + 60.0f * float(i)}, {260, 50}, 28);
        values[i] = &label(start, rows[i], "0", kTop, {150, 110 + 60.0f * float(i)}, {120, 50}, 32);
    }
    button(start, "Start Button", "Start", kBottom, {0, -30}, {240, 70}, starter, "callPanelShow");

    ingame_panels(canvas_root, gui, screens, setup.words);

    hand_to_starter(starter, screens);
    starter.start_panel = ref(start);
    starter.No_of_Passenger_in_Level = ref(*values[0]);
    starter.No_of_Bags_in_Level = ref(*values[1]);
    starter.GivenTime = ref(*values[2]);
}

// The level templates are kept with the engine's templates, outside every scene: made the first time
// their level is played in a run, they are not built, walked or torn down again with the scene's objects
// when next or restart loads it.
GameObject& kept_levels(core::Engine& engine, const std::string& world) {
    core::Scene& kept = engine.templates();
    const std::string name = cat(world, " Levels");
    GameObject* holder = kept.find_root(name);
    return holder ? *holder : kept.create(name);
}

}  // namespace

const LevelSet& read_level_file(core::Engine& engine, std::string_view file, int last_level) {
    return read_once<LevelSet>(engine, cat(file, " to level ", last_level), [&] {
        LevelSet set;
        const auto text = engine.resources().load_text(file);  // logs a missing or unreadable file
        if (!text) return set;
        // A good file is read as it is parsed; one with a fault is read whole, to tell what it is.
        if (auto good = read_good_levels(*text, last_level)) return std::move(*good);
        if (auto document = engine.resources().parse_json(file, *text)) {
            set = check_levels(*document, file, last_level);
            for (const auto& error : set.errors) engine.log().error(error);
        }
        return set;
    });
}

PassengerSceneParts passenger_scene(core::Scene& scene, const PassengerScene& setup, const LevelSet& levels) {
    // Roots in waking order: what others find or register with comes before them (the countdown
    // before the starter, the panels and sound hooks before what looks them up).
    GameObject& environment = scene.create("Environment");
    core::Engine& engine = environment.engine();
    GameObject& camera = scene.create("Main Camera");
    GameObject& world = scene.create(setup.world_name);
    GameObject& sounds = scene.create("Sound Hooks");
    GameObject& music = scene.create("Bus Music");
    GameObject& manager = scene.create("Game Manager");
    GameObject& canvas_root = canvas(scene, "InGame GUI");
    GameObject& starter_object = scene.create("Game Starter");
    GameObject& recovery_object = scene.create("Bus Recovery");
    // The street life after the screens: the first animator a script finds stays the fade screen's.
    GameObject& traffic = scene.create("Traffic");
    GameObject& templates = scene.create("Templates");
    templates.set_active(false);  // never woken; the starter places copies

    environment.add_component<core::Environment>();
    GameObject& sun = environment.create_child("Sun");
    sun.transform().set_euler_angles({50, -30, 0});
    sun.add_component<core::DirectionalLight>();

    camera.set_tag("MainCamera");
    camera.add_component<core::Camera>();
    camera.add_component<vehicle::DrivingCamera>();

    const auto* clips = engine.find_service<audio::ClipLibrary>();
    auto clip = [clips](std::string_view name) { return clips ? clips->get(name) : audio::ClipPtr(); };
    sounds.set_tag("interactiveSound");
    sounds.add_component<audio::Source>().play_on_awake = false;
    auto& hooks = sounds.add_component<interactiveSound>();
    hooks.Click_sound = clip(audio::clips::kClick);
    hooks.crash_sound = clip(audio::clips::kCrash);
    hooks.female_sound = clip(audio::clips::kCryFemale);
    hooks.male_sound = clip(audio::clips::kCryMale);

    // The two holders: GameManger finds the panels when the scene starts; GameManager1 only holds statics,
    // here so that they can be read through the scene.
    manager.add_component<GameManger>();
    manager.add_component<GameManager1>();

    canvas_root.set_tag("ingamegui");
    InGamePanels& gui = setup.add_panels(canvas_root);
    auto& starter = starter_object.add_component<GameStarter>();
    auto& recovery = recovery_object.add_component<BusRecovery>();
    build_screens(canvas_root, setup, gui, starter, recovery);
    starter.traffic = ref(traffic);

    // Per-level and per-bus arrays, indexed by level and bus number; slot 0 holds none.
    const std::size_t level_slots = std::size_t(levels.highest()) + 1;
    starter.Levels.assign(level_slots, {});
    starter.LevelTime.assign(level_slots, 0);
    starter.LevelReward.assign(level_slots, 0);
    GameObject& kept = kept_levels(engine, setup.world_name);
    for (const LevelData& level : levels.levels) {
        const auto slot = std::size_t(level.level);
        GameObject* made = kept.find_child(cat("Level ", level.level));
        starter.Levels[slot] = ref(made ? *made : level_template(kept, level));
        starter.LevelTime[slot] = level.time;
        starter.LevelReward[slot] = level.reward;
    }
    gui.LevelReward = starter.LevelReward;

    kit::Fleet buses = kit::fleet(engine, templates, music, setup.tune_bus);
    starter.Players = std::move(buses.buses);
    starter.PlayerBGMusic = std::move(buses.music);
    hooks.buses_sound = std::move(buses.voices);

    const LevelData* played = nullptr;
    if (const auto* store = engine.find_service<store::Store>()) {
        const int level = GameStarter::stored_level(*store, store->get_int("mode"));
        if (level <= kMaxLevel) played = levels.find(level);
    }
    return {&environment, &camera, &world, &traffic, &starter, &gui, &recovery, played};
}

}  // namespace scenes::kit
