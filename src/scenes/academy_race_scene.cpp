/*
 * Assembles the race scene: roots first, then one canvas with the HUD, the opponent search and the
 * panels, and last the course, cutscene and bus templates. RaceSet feeds three places: its
 * opponents go to the search strip, its courses to starter.Levels and its rewards to
 * gui.LevelReward, the last two sharing the race number as index. RacingMode gets references to
 * the panels and templates made here. The RaceModeUI and BusRecovery components must exist before
 * the HUD, because its buttons are bound to them, and the templates root is switched off before
 * anything is put under it.
 */
#include "scenes/academy_race_scene.h"

#include <nlohmann/json.hpp>

#include "gameplay/BusRecovery.h"
#include "modes/OpponentSearching.h"
#include "modes/RaceClock.h"
#include "modes/RaceModeUI.h"
#include "modes/RacingMode.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/source.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/render_components.h"
#include "platform/physics/collider.h"
#include "platform/ui/animator.h"
#include "platform/vehicle/driving_camera.h"
#include "scenes/academy_race_courses.h"
#include "scenes/academy_race_data.h"
#include "scenes/bus_kit.h"
#include "scenes/menu_data.h"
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
using core::Vector3;
using services::cat;

// Shared by the search panel and the covers over the strip; with different colours the covers
// would show up as blocks.
constexpr Color kSearchBlue = Color::rgb(18, 28, 52);
// 2 * 1400 + 400 gives 3200 m, so the ground runs 200 m past the reach of the courses on each
// side.
constexpr float kGroundSize = 2 * kGroundReach + 400;

// The profile's avatars, as the menu draws them; the menu itself names what is wrong with its file.
std::vector<AvatarLook> player_avatars(core::Engine& engine) {
    // Without a document the list is empty, and the search screen is then built with no player
    // pictures.
    auto document = engine.resources().load_json(kMenuFile);
    if (!document) return {};
    return check_menu(*document, kMenuFile, [](const std::string&) { return 0; }).avatars;
}

// An avatar drawing that the search can show and hide as an image.
Ref<ui::Image> avatar_image(GameObject& parent, std::string name, const AvatarLook& look, Vector2 position, float size) {
    // The drawing gets a fully transparent image on its own object, which gives the search one
    // ui::Image to hold for the whole picture. It takes no raycasts, so it cannot catch presses
    // meant for something beneath it.
    GameObject& picture = avatar(parent, std::move(name), look, kCentre, position, size);
    auto& handle = image(picture, Color::rgb(0, 0, 0, 0));
    handle.raycast_target = false;
    return ref(handle);
}

// --- the opponent search -------------------------------------------------------------------------------

GameObject& search_screen(GameObject& canvas_root, const std::vector<AvatarLook>& players,
                          const std::vector<OpponentData>& opponents, const audio::ClipLibrary* clips) {
    GameObject& screen = fill(canvas_root, "Opponent Panel");
    screen.set_active(false);  // the starter shows it
    image(screen, kSearchBlue);
    auto& search = screen.add_component<OpponentSearching>();

    // The opponents' strip scrolls under a window on the right; the covers above and below it, drawn
    // after it, hide the rest of the strip.
    constexpr float kSlot = 200, kGap = 30;
    const Vector2 window{300, 20};
    GameObject& strip = box(screen, "Opponent Strip", kCentre, window, {kSlot, kSlot});
    // The strip is the object that moves; the opponents are its children and travel with it.
    search.contant = ref(strip);
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        // Opponent i sits 230 units further along the strip than the one before: 0, 230, 460 and
        // so on. Picture and name are pushed in the same pass, so one index fits both AIAvatar and
        // AINames; keep them in step.
        search.AIAvatar.push_back(avatar_image(strip, cat("Opponent ", i), opponents[i].look,
                                               {0, (kSlot + kGap) * float(i)}, kSlot));
        search.AINames.push_back(opponents[i].name);
    }
    auto& scroll = strip.add_component<ui::Animator>();
    // The time grows with the list, 0.18 s for each opponent, so the strip rolls at the same speed
    // however many there are: five opponents take 0.9 s for 1150 units. The minimum of 1 keeps the
    // duration above zero when the list is empty.
    ui::AnimState& rolling = scroll.add_state("searching", 0.18f * float(std::max<std::size_t>(opponents.size(), 1)), true);
    const float travel = (kSlot + kGap) * float(opponents.size());
    rolling.offset = {{0, {0, 0, 0}}, {1, {0, -travel, 0}}};
    for (float side : {-1.0f, 1.0f}) {
        // Each cover is 1200 high and centred 700 from the middle of the window, so its inner edge
        // lies exactly 100 away, at the window's own edge. With the window at y 20 the covers end
        // at -80 and begin at 120. A change to kSlot moves them along with it.
        GameObject& cover = box(screen, side < 0 ? "Cover Above" : "Cover Below", kCentre,
                                {window.x, window.y + side * (kSlot / 2 + 600)}, {kSlot + 40, 1200});
        image(cover, kSearchBlue).raycast_target = false;
    }
    // Drawn over the strip and 8 units wider on each side; the low alpha lets the opponent's
    // picture show through.
    GameObject& frame = box(screen, "Opponent Frame", kCentre, window, {kSlot + 16, kSlot + 16});
    image(frame, Color::rgb(245, 170, 30, 70)).raycast_target = false;

    search.Title = ref(label(screen, "Title", "Finding an opponent...", kTop, {0, 40}, {1000, 60}, 42));
    // Unlike the opponents, the player's pictures are all stacked on one spot, so showing one
    // means hiding the others.
    for (std::size_t i = 0; i < players.size(); ++i)
        search.PlayerAvatar.push_back(avatar_image(screen, cat("Player Avatar ", i), players[i], {-300, 20}, kSlot));
    search.PlayerName = ref(label(screen, "Player Name", "", kCentre, {-300, 160}, {360, 50}, 32));
    // At y 160 the name lies on top of the lower cover, which begins at 120, so it has to be
    // created after the covers to be seen.
    search.AINameDisplay = ref(label(screen, "Opponent Name", "", kCentre, {window.x, 160}, {360, 50}, 32));

    GameObject& versus = box(screen, "Versus", kCentre, {0, 20}, {150, 150});
    auto& emblem = image(versus, Color::rgb(220, 45, 45));
    emblem.sprite = "circle";
    emblem.raycast_target = false;
    text(fill(versus, "Text"), "VS", 64).bold = true;
    search.Versus = ref(emblem);

    auto sound = [&](const char* name, std::string_view clip, bool loop) {
        GameObject& o = screen.create_child(name);
        auto& source = o.add_component<audio::Source>();
        // With no clip library the source still exists, only without a clip, so the references
        // handed to the search stay valid.
        source.clip = clips ? clips->get(clip) : audio::ClipPtr();
        source.loop = loop;
        return ref(source);
    };
    search.searchingAudio = sound("Searching Sound", audio::clips::kSearching, true);
    search.selectedAudio = sound("Found Sound", audio::clips::kFound, false);
    return screen;
}

// --- the race's HUD and panels -------------------------------------------------------------------------

struct RaceScreens {
    GameObject* view = nullptr;  // the HUD and the clock
    GameObject* clock = nullptr;
    GameObject* call = nullptr;
    GameObject* search = nullptr;
};

// Builds the canvas from back to front: the race view, then the search, then the panels from
// ingame_panels. The same gui and recovery components receive the button presses, and the returned
// pointers are what the caller hands to the starter.
RaceScreens race_screens(GameObject& canvas_root, RaceModeUI& gui, BusRecovery& recovery,
                         const std::vector<AvatarLook>& players, const std::vector<OpponentData>& opponents,
                         const audio::ClipLibrary* clips) {
    RaceScreens s;
    GameObject& view = fill(canvas_root, "Race View");
    s.view = &view;

    IngameScreens screens;
    GameObject& hud = fill(view, "HUD");
    screens.hud = &hud;
    button(hud, "Pause Button", "II", kTopRight, {-20, 20}, {90, 90}, gui, "paused_btn_pressed");
    button(hud, "Lights On Button", "Lights", kTopRight, {-20, 125}, {90, 50}, gui, "LightOn");
    button(hud, "Lights Off Button", "Off", kTopRight, {-20, 185}, {90, 50}, gui, "LightOff");
    // Back on the course where it last drove on the road (the R key does the same).
    button(hud, "Recover Button", "Reset", kTopRight, {-20, 245}, {90, 50}, recovery, "recover");
    GameObject& controls = fill(hud, "Driving Controls");
    screens.controls = &controls;
    // The object that holds the driving controls is given to the gui as well as to screens, so
    // both refer to the same one.
    gui.control_active = driving_controls(controls);

    GameObject& clock = box(view, "Race Clock", kTop, {0, 20}, {240, 60});
    image(clock, Color::rgb(20, 30, 45, 160)).raycast_target = false;
    clock.add_component<RaceClock>().label = ref(text(fill(clock, "Text"), "0:00.0", 40));
    s.clock = &clock;

    // Made after the race view, so its full-screen blue is drawn over the HUD while the search is
    // shown.
    s.search = &search_screen(canvas_root, players, opponents, clips);

    IngameWords words;
    words.call = "Race!";
    words.failed = "Your opponent won!";
    words.fail_hint = "Brake before the bends, and take the inside line.";
    words.succeeded = "You won the race!";
    words.next = "next_btn_pressed";
    words.scene = RaceModeUI::kRaceScene;
    ingame_panels(canvas_root, gui, screens, words);
    // Read only after ingame_panels, because nothing before that call sets screens.call.
    s.call = screens.call;
    // The race's home button leaves through the loading panel as it is set here: for the menu, its bar
    // filling first. Next and restart set it for themselves.
    if (Loading* loading = gui.loading_panel ? gui.loading_panel->get_component<Loading>() : nullptr) {
        loading->scen_index = RaceModeUI::kMenuScene;
        loading->is_gamePlay = false;
        loading->waitTime = 3;
    }
    // Nothing of the race HUD waits to be switched off: its driving controls are what the race is driven by.
    gui.disable_obj.clear();
    return s;
}

// --- the ground ----------------------------------------------------------------------------------------

void build_ground(GameObject& ground) {
    // The box is 1 m thick and centred half a metre down, so its top is at y 0, the level on which
    // the courses are laid. The grass is raised by the same half metre to lie on that face.
    ground.transform().set_position({0, -0.5f, 0});
    ground.add_component<physics::BoxCollider>().size = {kGroundSize, 1, kGroundSize};
    GameObject& grass = ground.create_child("Grass");
    grass.transform().set_local_position({0, 0.5f, 0});
    // The division by 10 allows for a plane mesh that is 10 m wide at scale 1: 3200 m needs a
    // scale of 320 to match the collider.
    grass.transform().set_local_scale({kGroundSize / 10, 1, kGroundSize / 10});
    auto& look = grass.add_component<core::MeshRenderer>();
    look.mesh = core::Mesh::Plane;
    look.color = Color::rgb(95, 150, 70);
    look.pattern = core::Pattern::Grass;
    look.pattern_scale = 0.2f;
    look.cast_shadows = false;
}

}  // namespace

void build_race_academy(core::Scene& scene) {
    // Roots in waking order: the panels register before the starter wakes and hides their HUD.
    GameObject& environment = scene.create("Environment");
    core::Engine& engine = environment.engine();
    GameObject& camera = scene.create("Main Camera");
    GameObject& ground = scene.create("Ground");
    GameObject& sounds = scene.create("Sound Hooks");
    GameObject& music = scene.create("Bus Music");
    GameObject& manager = scene.create("Game Manager");
    GameObject& canvas_root = canvas(scene, "Race GUI");
    GameObject& recovery_object = scene.create("Bus Recovery");
    GameObject& starter_object = scene.create("Race Starter");
    GameObject& templates = scene.create("Templates");
    templates.set_active(false);  // never woken; the starter places copies

    environment.add_component<core::Environment>();
    GameObject& sun = environment.create_child("Sun");
    sun.transform().set_euler_angles({45, -40, 0});
    sun.add_component<core::DirectionalLight>();

    camera.set_tag("MainCamera");
    camera.add_component<core::Camera>().far_clip = 1500;
    camera.add_component<vehicle::DrivingCamera>();
    build_ground(ground);

    // May be null when no clip library is registered; each use here and in the helpers checks for
    // it or passes it on, and the scene is then built without clips.
    const auto* clips = engine.find_service<audio::ClipLibrary>();
    sounds.set_tag("interactiveSound");
    sounds.add_component<audio::Source>().play_on_awake = false;
    auto& hooks = sounds.add_component<interactiveSound>();
    if (clips) {
        hooks.Click_sound = clips->get(audio::clips::kClick);
        hooks.crash_sound = clips->get(audio::clips::kCrash);
    }
    manager.add_component<GameManger>();
    manager.add_component<GameManager1>();

    const RaceSet races = read_races(engine);
    canvas_root.set_tag("ingamegui");
    auto& gui = canvas_root.add_component<RaceModeUI>();
    auto& recovery = recovery_object.add_component<BusRecovery>();
    const RaceScreens screens = race_screens(canvas_root, gui, recovery, player_avatars(engine), races.opponents, clips);
    // Taken after race_screens, which is where the gui is passed on to have its panels made.
    recovery.hud = gui.ingame_panel;

    auto& starter = starter_object.add_component<RacingMode>();
    starter.OpponentPanel = ref(*screens.search);
    starter.GameTime = ref(*screens.clock);
    starter.callPanel = ref(*screens.call);
    starter.ingame_panel = ref(*screens.view);

    // Per-race arrays, indexed by race number; slot 0 and the races the data lacks hold none.
    const std::size_t slots = std::size_t(std::max(races.last, kLastRace)) + 1;
    // The size is the larger of the highest race number in the file and 15, plus one for slot 0. A
    // file that ends at race 10 still gives 16 slots, and one that names race 20 gives 21, so
    // indexing by race number stays in range in the loop below.
    starter.Levels.assign(slots, {});
    gui.LevelReward.assign(slots, 0);
    for (const RaceData& race : races.races) {
        // Course and reward are written under the same index; a race left out for a fault keeps an
        // empty reference and a reward of 0.
        starter.Levels[std::size_t(race.race)] = ref(race::course_template(templates, race));
        gui.LevelReward[std::size_t(race.race)] = race.reward;
    }
    starter.CutSence = ref(race::cutscene_template(templates));

    kit::Fleet buses = kit::fleet(engine, templates, music);
    // The opponent borrows the tuning and size of a bus from the buses file, so its number has to
    // exist there. If it does not, AICars stays unset and the rest of the scene is still built.
    if (const BusData* bus = buses.data.find(races.opponent_bus.bus))
        starter.AICars = ref(race::opponent_template(templates, *bus, races.opponent_bus, clips));
    else
        engine.log().error(cat(kRacesFile, ": field \"opponent_bus.bus\": no bus ", races.opponent_bus.bus, " in ",
                               kBusesFile, "; the races have no opponent"));
    // These moves come after the lookup above and leave buses.data alone. The three lists are all
    // indexed by bus number, with empty entries for numbers that have no bus.
    starter.Players = std::move(buses.buses);
    starter.PlayerBGMusic = std::move(buses.music);
    hooks.buses_sound = std::move(buses.voices);
}

}  // namespace scenes
