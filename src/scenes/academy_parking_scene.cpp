#include "scenes/academy_parking_scene.h"

#include "gameplay/GameStarter.h"
#include "gameplay/Timer.h"
#include "gameplay/ingamegui.h"
#include "modes/parking_sign.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/source.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/render_components.h"
#include "platform/ui/animator.h"
#include "platform/vehicle/driving_camera.h"
#include "scenes/academy_parking_data.h"
#include "scenes/academy_parking_levels.h"
#include "scenes/academy_yard.h"
#include "scenes/bus_kit.h"
#include "scenes/screens_kit.h"
#include "scenes/ui_kit.h"
#include "state/GameManager1.h"
#include "state/GameManger.h"
#include "state/Loading.h"
#include "world/interactiveSound.h"

namespace scenes {

namespace {

using namespace kit;
using core::Ref;
using services::cat;

// This scene's build index: the next and restart buttons load it again.
constexpr int kAcademyScene = 3;

template <class T>
Ref<T> ref(T& thing) {
    return Ref<T>(thing);
}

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
    GameObject* hud = nullptr;
    GameObject* controls = nullptr;
    GameObject* countdown = nullptr;
    GameObject* level_label = nullptr;
    GameObject* fade = nullptr;
    GameObject* start = nullptr;
    GameObject* call = nullptr;
    ui::Text* passengers = nullptr;
    ui::Text* time = nullptr;
};

Screens build_screens(GameObject& canvas_root, ingamegui& gui, GameStarter& starter) {
    Screens s;

    GameObject& hud = fill(canvas_root, "HUD");
    hud.set_active(false);
    s.hud = &hud;
    button(hud, "Pause Button", "II", kTopRight, {-20, 20}, {90, 90}, gui, "paused_btn_pressed");
    GameObject& controls = fill(hud, "Driving Controls");
    s.controls = &controls;
    gui.control_active = driving_controls(controls);

    // Outside the HUD, so that its Timer registers before the starter asks for it.
    GameObject& countdown = box(canvas_root, "Countdown", kTop, {0, 20}, {220, 60});
    text(countdown, "0", 44);
    countdown.add_component<Timer>();
    s.countdown = &countdown;

    GameObject& level_label = box(canvas_root, "Level Label", kTopLeft, {20, 20}, {240, 50});
    level_label.add_component<ShowLevelNo>().levelno = ref(text(level_label, "Level", 32));
    s.level_label = &level_label;

    // Faded in while the bus stands at a stop of a level that has stops.
    GameObject& fade = fill(canvas_root, "Fade Screen");
    auto& black = image(fade, Color::black());
    black.raycast_target = false;
    auto& fading = fade.add_component<ui::Animator>();
    fading.unscaled_time = true;
    ui::AnimState& dark = fading.add_state("fadeScreen", 0.5f);
    dark.alpha = {{0, 0}, {1, 0.85f}};
    s.fade = &fade;

    GameObject& start = panel(canvas_root, "Start Panel", {700, 420}, /*shown=*/true);
    s.start = &start;
    label(start, "Title", "Park the bus in the marked bay", kTop, {0, 30}, {660, 50}, 34);
    label(start, "Hint", "Follow the arrows. Touch no cone and no barrier.", kTop, {0, 90}, {660, 40}, 24);
    label(start, "Seconds Label", "Seconds", kTop, {-90, 160}, {260, 50}, 28);
    s.time = &label(start, "Seconds", "0", kTop, {150, 160}, {120, 50}, 32);
    label(start, "Passengers Label", "Passengers", kTop, {-90, 220}, {260, 50}, 28);
    s.passengers = &label(start, "Passengers", "0", kTop, {150, 220}, {120, 50}, 32);
    button(start, "Start Button", "Start", kBottom, {0, -30}, {240, 70}, starter, "callPanelShow");

    GameObject& call = panel(canvas_root, "Call Panel", {640, 160});
    s.call = &call;
    label(call, "Message", "Drive on to the next stop.", kCentre, {0, 0}, {600, 120}, 28);

    GameObject& pause = panel(canvas_root, "Pause Panel", {760, 460});
    label(pause, "Title", "Paused", kTop, {0, 30}, {700, 50}, 38);
    button(pause, "Resume Button", "Resume", kTop, {0, 100}, {260, 70}, gui, "resume_btn_pressed");
    label(pause, "Controls", "Driving controls", kTop, {0, 200}, {700, 40}, 26);
    const char* schemes[] = {"Buttons Control", "Wheel Control", "Tilt Control"};
    const char* captions[] = {"Buttons", "Wheel", "Tilt"};
    for (int i = 0; i < 3; ++i)
        button(pause, schemes[i], captions[i], kTop, {-230 + 230.0f * float(i), 260}, {200, 60}, gui,
               "control_btn_pressed", i);
    panel_buttons(pause, gui, {{"Restart Button", "restart_btn_pressed"}, {"Home Button", "home_btn_pressed"}});

    GameObject& failed = panel(canvas_root, "Fail Panel", {640, 380});
    label(failed, "Title", "Level failed", kTop, {0, 40}, {600, 60}, 44);
    label(failed, "Hint", "Keep clear of the cones and barriers, and mind the clock.", kTop, {0, 120}, {600, 80}, 24);
    panel_buttons(failed, gui, {{"Restart Button", "restart_btn_pressed"}, {"Home Button", "home_btn_pressed"}});

    GameObject& success = panel(canvas_root, "Success Panel", {700, 400});
    label(success, "Title", "Parked!", kTop, {0, 40}, {640, 60}, 44);
    label(success, "Reward Label", "Reward", kTop, {-80, 140}, {200, 50}, 30);
    gui.coins_txt = ref(label(success, "Reward", "0", kTop, {100, 140}, {160, 50}, 36));
    panel_buttons(success, gui, {{"Next Button", "next_btn_pressed"},
                                 {"Restart Button", "restart_btn_pressed"},
                                 {"Home Button", "home_btn_pressed"}});

    GameObject& resume = panel(canvas_root, "Resume Panel", {640, 320});
    label(resume, "Title", "Keep driving?", kTop, {0, 40}, {600, 60}, 40);
    panel_buttons(resume, gui, {{"Revive Button", "ads_vatach_revive"}, {"Restart Button", "restart_btn_pressed"}});

    // The next and restart buttons load through here, at once.
    GameObject& loading_panel = loading_screen(canvas_root, kAcademyScene, 1, /*is_gameplay=*/true).game_object();

    gui.disable_obj = {ref(controls)};
    gui.ingame_panel = ref(hud);
    gui.pause_panel = ref(pause);
    gui.fail_panel = ref(failed);
    gui.level_success = ref(success);
    gui.loading_panel = ref(loading_panel);
    gui.resume_panel = ref(resume);
    gui.sceneNo = kAcademyScene;
    return s;
}

void levels(core::Engine& engine, GameObject& templates, GameStarter& starter, ingamegui& gui) {
    const ParkingSet set = read_parking_levels(engine);
    // Slots up to the last level the file names, so a broken level leaves a hole (logged) and a stored
    // level past the last one finds no slot and goes back to the menu.
    const auto slots = std::size_t(set.last) + 1;
    starter.Levels.assign(slots, {});
    starter.LevelTime.assign(slots, 0);
    starter.LevelReward.assign(slots, 0);
    for (const ParkingLevelData& level : set.levels) {
        const auto slot = std::size_t(level.level);
        starter.Levels[slot] = ref(parking_level_template(templates, level));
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
    templates.set_active(false);  // never woken; the starter places copies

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
    starter.showLevelno = ref(*screens.level_label);
    starter.fadeScreen = Ref<ui::Image>(screens.fade->get_component<ui::Image>());
    starter.start_panel = ref(*screens.start);
    starter.No_of_Passenger_in_Level = ref(*screens.passengers);
    starter.GivenTime = ref(*screens.time);
    starter.callPanel = ref(*screens.call);
    starter.GameTime = ref(*screens.countdown);
    starter.ingame_panel = ref(*screens.hud);
    starter.driving_canvas = ref(*screens.controls);

    arrows.add_component<PointArrowsAtTheBay>();
    levels(engine, templates, starter, gui);
    kit::Fleet buses = kit::fleet(engine, templates, music);
    starter.Players = std::move(buses.buses);
    starter.PlayerBGMusic = std::move(buses.music);
    hooks.buses_sound = std::move(buses.voices);
}

}  // namespace scenes
