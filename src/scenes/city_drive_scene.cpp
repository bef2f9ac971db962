#include "scenes/city_drive_scene.h"

#include <nlohmann/json.hpp>

#include "gameplay/BusRecovery.h"
#include "gameplay/DrivingHud.h"
#include "gameplay/GameStarter.h"
#include "gameplay/ingamegui.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/source.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/render_components.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/driving_camera.h"
#include "scenes/bus_kit.h"
#include "scenes/city_roads.h"
#include "scenes/city_templates.h"
#include "scenes/level_data.h"
#include "scenes/props.h"
#include "scenes/screens_kit.h"
#include "scenes/town_kit.h"
#include "scenes/ui_kit.h"
#include "state/GameManager1.h"
#include "state/GameManger.h"
#include "world/interactiveSound.h"

namespace scenes {

namespace {

using namespace kit;
using core::Ref;
using core::Vector3;
using services::cat;

template <class T>
Ref<T> ref(T& thing) {
    return Ref<T>(thing);
}

// --- data --------------------------------------------------------------------------------------------

LevelSet read_levels(core::Engine& engine) {
    auto document = engine.resources().load_json(kLevelsFile);  // logs a missing or unreadable file
    if (!document) return {};
    LevelSet set = check_levels(*document, kLevelsFile);
    for (const auto& error : set.errors) engine.log().error(error);
    return set;
}

// --- the city ----------------------------------------------------------------------------------------

// The old town's blocks between its avenues and streets, and the new districts between them and the ring.
constexpr kit::Block kBlocks[] = {
    {-30, -70, 30, 30, 24, Color::rgb(190, 170, 150)}, {-30, -30, 30, 30, 15, Color::rgb(170, 180, 195)},
    {30, -70, 30, 30, 18, Color::rgb(200, 160, 130)},  {30, -30, 30, 30, 30, Color::rgb(180, 180, 180)},
    {-30, 30, 30, 30, 21, Color::rgb(160, 175, 150)},  {-30, 70, 30, 30, 12, Color::rgb(205, 190, 160)},
    {30, 30, 30, 30, 27, Color::rgb(175, 160, 185)},   {30, 70, 30, 30, 18, Color::rgb(190, 170, 150)},
    {-95, -50, 40, 60, 36, Color::rgb(150, 155, 165)}, {95, -50, 40, 60, 24, Color::rgb(185, 165, 140)},
    {-95, 50, 40, 60, 18, Color::rgb(195, 185, 170)},  {95, 50, 40, 60, 33, Color::rgb(165, 170, 180)},
    // North of the old town.
    {-30, 125, 30, 22, 15, Color::rgb(200, 175, 140)}, {-30, 161, 30, 30, 27, Color::rgb(165, 165, 175)},
    {30, 145, 30, 60, 42, Color::rgb(150, 165, 185)},  {100, 145, 45, 55, 21, Color::rgb(195, 160, 135)},
    // South of it; the grass just below the street at z = -100 is left open.
    {-100, -145, 45, 55, 18, Color::rgb(175, 185, 165)}, {-30, -158, 30, 30, 24, Color::rgb(190, 180, 160)},
    {30, -125, 30, 22, 12, Color::rgb(205, 185, 150)},   {30, -161, 30, 30, 30, Color::rgb(170, 175, 190)},
    {100, -145, 50, 40, 9, Color::rgb(160, 150, 140)},
};
constexpr kit::Park kParks[] = {{-100, 145, 50, 60}};

void build_city(GameObject& city) {
    kit::town_ground(city, 600);
    kit::town_roads(city, city::roads());
    kit::town_wall(city, city::kWallX, city::kWallZ);
    kit::town_blocks(city, kBlocks, kParks);
}

// Traffic lights' places: at the corners of the busiest crossings, facing the traffic coming up to them.
void build_traffic(GameObject& traffic) {
    const struct {
        float x, z, heading;
    } lights[] = {{6.5f, -6.5f, 180}, {-6.5f, 6.5f, 0}, {6.5f, 93.5f, 180}, {-6.5f, -93.5f, 0}, {53.5f, 6.5f, 90},
                  {-53.5f, -6.5f, 270}};
    int n = 0;
    for (const auto& l : lights) {
        GameObject& o = traffic.create_child(cat("Traffic Light ", n++));
        o.transform().set_position_and_rotation({l.x, 0, l.z}, core::Quaternion::euler(0, l.heading, 0));
        props::traffic_light(o);
    }
}

// --- the screens -------------------------------------------------------------------------------------

struct Screens {
    IngameScreens ingame;
    GameObject* start = nullptr;
    ui::Text* passengers = nullptr;
    ui::Text* bags = nullptr;
    ui::Text* time = nullptr;
};

ui::Image& bar(GameObject& parent, std::string name, std::string caption, Vector2 position, Color color) {
    GameObject& back = box(parent, std::move(name), kTopLeft, position, {240, 24});
    image(back, Color::rgb(30, 30, 30, 200));
    label(back, "Caption", std::move(caption), {0, 0.5f}, {-70, 0}, {60, 24}, 18);
    auto& fill_image = image(fill(back, "Fill", 3), color);
    fill_image.type = ui::ImageType::Filled;
    fill_image.fill_method = ui::FillMethod::Horizontal;
    return fill_image;
}

Screens build_screens(GameObject& canvas_root, ingamegui& gui, GameStarter& starter, BusRecovery& recovery) {
    Screens s;
    s.ingame = driving_screens(canvas_root, gui);

    // What the city's HUD holds more.
    GameObject& hud = *s.ingame.hud;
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
    s.start = &start;
    label(start, "Title", "Pick up your passengers!", kTop, {0, 30}, {600, 50}, 34);
    const char* rows[] = {"Passengers", "Bags", "Seconds"};
    ui::Text* values[3] = {};
    for (int i = 0; i < 3; ++i) {
        label(start, cat(rows[i], " Label"), rows[i], kTop, {-90, 110 + 60.0f * float(i)}, {260, 50}, 28);
        values[i] = &label(start, rows[i], "0", kTop, {150, 110 + 60.0f * float(i)}, {120, 50}, 32);
    }
    s.passengers = values[0];
    s.bags = values[1];
    s.time = values[2];
    button(start, "Start Button", "Start", kBottom, {0, -30}, {240, 70}, starter, "callPanelShow");

    ingame_panels(canvas_root, gui, s.ingame,
                  {.call = "A passenger is calling! Drive to the next stop.",
                   .failed = "Time is up!",
                   .fail_hint = "",
                   .succeeded = "Level complete!",
                   .next = "next_park_level",
                   .scene = 2});
    return s;
}

}  // namespace

void build_city_drive(core::Scene& scene) {
    // Roots in waking order: what others find or register with comes before them (the countdown
    // before the starter, the panels and sound hooks before what looks them up).
    GameObject& environment = scene.create("Environment");
    core::Engine& engine = environment.engine();
    GameObject& camera = scene.create("Main Camera");
    GameObject& city = scene.create("City");
    GameObject& traffic = scene.create("Traffic");
    GameObject& sounds = scene.create("Sound Hooks");
    GameObject& music = scene.create("Bus Music");
    GameObject& manager = scene.create("Game Manager");
    GameObject& canvas_root = canvas(scene, "InGame GUI");
    GameObject& starter_object = scene.create("Game Starter");
    GameObject& recovery_object = scene.create("Bus Recovery");
    GameObject& templates = scene.create("Templates");
    templates.set_active(false);  // never woken; the starter places copies

    environment.add_component<core::Environment>();
    GameObject& sun = environment.create_child("Sun");
    sun.transform().set_euler_angles({50, -30, 0});
    sun.add_component<core::DirectionalLight>();

    camera.set_tag("MainCamera");
    camera.add_component<core::Camera>();
    camera.add_component<vehicle::DrivingCamera>();

    build_city(city);
    build_traffic(traffic);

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
    auto& gui = canvas_root.add_component<ingamegui>();
    auto& starter = starter_object.add_component<GameStarter>();
    auto& recovery = recovery_object.add_component<BusRecovery>();
    recovery.roads = kit::road_areas(city::roads());
    const Screens screens = build_screens(canvas_root, gui, starter, recovery);

    starter.traffic = ref(traffic);
    hand_to_starter(starter, screens.ingame);
    starter.start_panel = ref(*screens.start);
    starter.No_of_Passenger_in_Level = ref(*screens.passengers);
    starter.No_of_Bags_in_Level = ref(*screens.bags);
    starter.GivenTime = ref(*screens.time);

    // Per-level and per-bus arrays, indexed by level and bus number; slot 0 holds none.
    const LevelSet levels = read_levels(engine);
    const std::size_t level_slots = std::size_t(levels.highest()) + 1;
    starter.Levels.assign(level_slots, {});
    starter.LevelTime.assign(level_slots, 0);
    starter.LevelReward.assign(level_slots, 0);
    for (const LevelData& level : levels.levels) {
        const auto slot = std::size_t(level.level);
        starter.Levels[slot] = ref(level_template(templates, level));
        starter.LevelTime[slot] = level.time;
        starter.LevelReward[slot] = level.reward;
    }
    gui.LevelReward = starter.LevelReward;

    kit::Fleet buses = kit::fleet(engine, templates, music);
    starter.Players = std::move(buses.buses);
    starter.PlayerBGMusic = std::move(buses.music);
    hooks.buses_sound = std::move(buses.voices);
}

}  // namespace scenes
