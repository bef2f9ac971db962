/*
 * Builds the canvas objects of a driving scene and binds their buttons to handler methods by name.
 * driving_screens makes the HUD and its companions first; ingame_panels adds the banner and the
 * panels later, so they lie over whatever the scene made in between. An IngameScreens value
 * carries the pointers from step to step, and hand_to_starter copies them into the starter last.
 */
#include "scenes/screens_kit.h"

#include <string>
#include <tuple>

#include "gameplay/GameStarter.h"
#include "gameplay/Timer.h"
#include "gameplay/InGamePanels.h"
#include "platform/services/log.h"
#include "platform/ui/animator.h"
#include "platform/vehicle/controls.h"
#include "scenes/ad_slots.h"
#include "scenes/ui_kit.h"
#include "scenes/view_kit.h"
#include "state/Loading.h"

namespace scenes::kit {

namespace {
// How long the loading bar fills when the panel leaves with it.
constexpr float kHomeLoadingSeconds = 2;
}  // namespace

// The order of the result must match the control choice in ingame_panels, whose buttons pass 0, 1
// and 2 for buttons, wheel and tilt. Nothing here hides a layout; picking the one to show is left
// to the holder of the list.
std::vector<core::Ref<core::GameObject>> driving_controls(GameObject& controls) {
    auto& mobile = controls.add_component<vehicle::MobileControls>();
    const Vector2 pedal{130, 150};
    // Each layout gets its own pair of pedals, so they remain when the other two layouts are
    // hidden; every pair works the same MobileControls. The brake lies one pedal and a gap of 20
    // further in than the gas: -30 - 130 - 20 = -180.
    auto pedals = [&](GameObject& layout) {
        hold_button(layout, "Gas Pedal", "GAS", kBottomRight, {-30, -30}, pedal, mobile, "gas_down", "gas_up");
        hold_button(layout, "Brake Pedal", "BRAKE", kBottomRight, {-180, -30}, pedal, mobile, "brake_down",
                    "brake_up");
    };

    GameObject& touch = fill(controls, "Touch Buttons");
    hold_button(touch, "Left Button", "<", kBottomLeft, {30, -30}, {130, 130}, mobile, "left_down", "left_up");
    hold_button(touch, "Right Button", ">", kBottomLeft, {180, -30}, {130, 130}, mobile, "right_down", "right_up");
    pedals(touch);

    GameObject& wheel_layout = fill(controls, "Steering Wheel");
    GameObject& wheel = box(wheel_layout, "Wheel", kBottomLeft, {30, -30}, {260, 260});
    image(wheel, Color::rgb(35, 35, 40, 230)).sprite = "wheel";
    // Held on its left or right half, the wheel turns fully that way; let go, it comes back straight. The
    // halves are clear, so the wheel shows through with an arrow on each side.
    for (auto [name, caption, anchor, turn] : {std::tuple{"Turn Left", "<", kTopLeft, -1.0f},
                                               std::tuple{"Turn Right", ">", kTopRight, 1.0f}}) {
        // Press and release call the same method and differ only in the value: -1 or 1 when held,
        // 0 when let go. Each half takes 130 of the wheel's 260 across.
        auto& half = hold_button(wheel, name, caption, anchor, {0, 0}, {130, 260}, mobile, "set_wheel", "set_wheel",
                                 turn, 0.0f);
        half.game_object().get_component<ui::Image>()->color = Color::rgb(0, 0, 0, 0);
    }
    pedals(wheel_layout);

    GameObject& tilt = fill(controls, "Tilt");
    label(tilt, "Hint", "Tilt to steer", kBottomLeft, {30, -60}, {300, 40}, 24);
    pedals(tilt);

    return {core::Ref<GameObject>(touch), core::Ref<GameObject>(wheel_layout), core::Ref<GameObject>(tilt)};
}

void panel_buttons(GameObject& panel, core::Component& target,
                   std::initializer_list<std::pair<const char*, const char*>> buttons) {
    const float width = 190, gap = 20;
    // Centres the row on the panel: three buttons span 3 * 210 - 20 = 610, so their centres fall
    // at -210, 0 and 210; two fall at -105 and 105.
    float x = -(float(buttons.size()) * (width + gap) - gap) / 2 + width / 2;
    for (const auto& [name, method] : buttons) {
        std::string caption = name;
        // Every name must contain " Button": without it find returns npos and erase throws
        // std::out_of_range.
        caption.erase(caption.find(" Button"));
        button(panel, name, caption, kBottom, {x, -30}, {width, 70}, target, method);
        x += width + gap;
    }
}

IngameScreens driving_screens(GameObject& canvas_root, InGamePanels& gui) {
    IngameScreens s;

    GameObject& hud = fill(canvas_root, "HUD");
    hud.set_active(false);
    s.hud = &hud;
    button(hud, "Pause Button", "II", kTopRight, {-20, 20}, {90, 90}, gui, "paused_btn_pressed");
    camera_switch(canvas_root.scene(), hud);
    GameObject& controls = fill(hud, "Driving Controls");
    s.controls = &controls;
    gui.control_active = driving_controls(controls);

    // Outside the HUD, so that its Timer registers before the starter asks for it.
    GameObject& countdown = box(canvas_root, "Countdown", kTop, {0, 20}, {220, 60});
    text(countdown, "0", 44);
    countdown.add_component<Timer>();
    s.countdown = &countdown;

    GameObject& level_label = box(canvas_root, "Level Label", kTopLeft, {20, 20}, {240, 50});
    level_label.add_component<ShowLevelNo>().levelno = core::Ref<ui::Text>(text(level_label, "Level", 32));
    s.level_label = &level_label;

    // Faded in while the bus stands at a stop; the starter switches the image and its animator.
    GameObject& fade = fill(canvas_root, "Fade Screen");
    auto& black = image(fade, Color::black());
    // The fade lies over the HUD made before it, so it must let touches through to the buttons
    // below.
    black.raycast_target = false;
    auto& fading = fade.add_component<ui::Animator>();
    // Unscaled, so the fade keeps its pace when game time is slowed or stopped.
    fading.unscaled_time = true;
    ui::AnimState& dark = fading.add_state("fadeScreen", 0.5f);
    // Ends at 0.85 rather than 1, so the scene stays faintly visible behind the caption.
    dark.alpha = {{0, 0}, {1, 0.85f}};
    s.fade = &fade;
    s.fade_caption = &label(fade, "Caption", "", kCentre, {0, 0}, {800, 80}, 44);
    // The call and loading pointers are still null here; ingame_panels fills them.
    return s;
}

void ingame_panels(GameObject& canvas_root, InGamePanels& gui, IngameScreens& s, const IngameWords& words) {
    auto ref = [](GameObject& o) { return core::Ref<GameObject>(o); };

    // A banner at the foot of the screen, between the steering and the pedals, clear of the road ahead.
    GameObject& call = box(canvas_root, "Call Panel", kBottom, {0, -40}, {620, 64});
    image(call, kPanel);
    call.set_active(false);
    s.call = &call;
    label(call, "Message", words.call, kCentre, {0, 0}, {600, 56}, 26);

    GameObject& pause = panel(canvas_root, "Pause Panel", {760, 460});
    label(pause, "Title", "Paused", kTop, {0, 30}, {700, 50}, 38);
    button(pause, "Resume Button", "Resume", kTop, {0, 100}, {260, 70}, gui, "resume_btn_pressed");
    label(pause, "Controls", "Driving controls", kTop, {0, 200}, {700, 40}, 26);
    const char* schemes[] = {"Buttons Control", "Wheel Control", "Tilt Control"};
    const char* captions[] = {"Buttons", "Wheel", "Tilt"};
    for (int i = 0; i < 3; ++i) {
        // Centres at -230, 0 and 230 leave 30 between buttons 200 wide. The mark's offset of 66 is
        // the button's height of 60 and a gap of 6.
        const Vector2 at{-230 + 230.0f * float(i), 260};
        button(pause, schemes[i], captions[i], kTop, at, {200, 60}, gui, "control_btn_pressed", i);
        // The chosen layout is underlined; control_btn_pressed shows one mark and hides the others.
        GameObject& mark = box(pause, services::cat(captions[i], " Chosen"), kTop, at + Vector2{0, 66}, {200, 8});
        image(mark, Color::rgb(80, 200, 90)).raycast_target = false;
        // Mark i belongs to the button that passes i and to layout i of control_active, so the
        // three lists must stay in step. The marks are appended, so a second call on the same gui
        // would add three more.
        gui.control_marks.push_back(ref(mark));
    }
    panel_buttons(pause, gui, {{"Restart Button", "restart_btn_pressed"}, {"Home Button", "home_btn_pressed"}});
    // Beside it, the in-game panels' native ad and a rewarded video.
    native_ad(pause, 1, kTopRight, {250, 0});
    rewarded_button(pause, 1, kBottomRight, {250, 0});

    const bool hint = !words.fail_hint.empty();
    // The hint line ends at 155 from the top, and the buttons take the lowest 100, so the panel
    // needs 290 with it; without it the title ends at 95 and 230 is enough.
    GameObject& failed = panel(canvas_root, "Fail Panel", {640, hint ? 290.0f : 230.0f});
    label(failed, "Title", words.failed, kTop, {0, 35}, {600, 60}, 44);
    if (hint) label(failed, "Hint", words.fail_hint, kTop, {0, 105}, {600, 50}, 24);
    panel_buttons(failed, gui, {{"Restart Button", "restart_btn_pressed"}, {"Home Button", "home_btn_pressed"}});

    GameObject& success = panel(canvas_root, "Success Panel", {700, 300});
    label(success, "Title", words.succeeded, kTop, {0, 35}, {640, 60}, 44);
    label(success, "Reward Label", "Reward", kTop, {-80, 110}, {200, 50}, 30);
    // Kept in gui so that the reward can replace the "0" later.
    gui.coins_txt = core::Ref<ui::Text>(label(success, "Reward", "0", kTop, {100, 110}, {160, 50}, 36));
    // The next button is bound by name like the others, so words.next must name a method that gui
    // handles.
    panel_buttons(success, gui, {{"Next Button", words.next},
                                 {"Restart Button", "restart_btn_pressed"},
                                 {"Home Button", "home_btn_pressed"}});

    // The revive offer: revive goes on with a full tank, restart starts the level again.
    GameObject& resume = panel(canvas_root, "Resume Panel", {640, 230});
    label(resume, "Title", "Keep driving?", kTop, {0, 35}, {600, 60}, 40);
    panel_buttons(resume, gui, {{"Revive Button", "ads_vatach_revive"}, {"Restart Button", "restart_btn_pressed"}});

    // The next and restart buttons load through here, at once (they set is_gamePlay themselves).
    GameObject& loading_panel =
        words.loading_scene >= 0
            ? loading_screen(canvas_root, words.loading_scene, kHomeLoadingSeconds, /*is_gameplay=*/false).game_object()
            : loading_screen(canvas_root, words.scene, 1, /*is_gameplay=*/true).game_object();
    // The test above is for zero or more, so scene 0 counts as a choice and only a negative
    // loading_scene falls back to words.scene.
    s.loading = &loading_panel;

    // The hud and controls pointers are dereferenced here, so a caller that builds its own HUD
    // instead of using driving_screens must set both first.
    gui.disable_obj = {ref(*s.controls)};
    gui.ingame_panel = ref(*s.hud);
    gui.pause_panel = ref(pause);
    gui.fail_panel = ref(failed);
    gui.level_success = ref(success);
    gui.loading_panel = ref(loading_panel);
    gui.resume_panel = ref(resume);
    // Stays the level's own scene even when the loading panel holds another: the snow city passes
    // its own scene here and 1 as loading_scene.
    gui.sceneNo = words.scene;
}

// Call this after both builders, since callPanel comes from ingame_panels and the rest from
// driving_screens. The fade pointer must not be null, as its Image is looked up here.
void hand_to_starter(GameStarter& starter, const IngameScreens& s) {
    starter.showLevelno = core::Ref<GameObject>(s.level_label);
    starter.fadeScreen = core::Ref<ui::Image>(s.fade->get_component<ui::Image>());
    starter.fadeText = core::Ref<ui::Text>(s.fade_caption);
    starter.callPanel = core::Ref<GameObject>(s.call);
    starter.GameTime = core::Ref<GameObject>(s.countdown);
    starter.ingame_panel = core::Ref<GameObject>(s.hud);
    starter.driving_canvas = core::Ref<GameObject>(s.controls);
}

}  // namespace scenes::kit
