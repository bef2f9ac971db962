#pragma once
// What the in-game panel controllers of the passenger, parking and snow levels share: the driving HUD,
// pause with the control choice, fail, success with the reward, resume and the revive offer, and the
// buttons that restart or leave. The controllers of the modes (ingamegui, snowingamegui) add their own
// analytics keys, next buttons and home button on top, and each keeps its own `instance`.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace ui {
class Image;
class Text;
}  // namespace ui
class interactiveSound;
class Loading;

class InGamePanels : public core::Component {
public:
    std::vector<core::Ref<core::GameObject>> disable_obj;
    core::Ref<core::GameObject> player;
    core::Ref<core::GameObject> ingame_panel, pause_panel, fail_panel, level_success, loading_panel, resume_panel;
    std::vector<core::Ref<core::GameObject>> control_active;
    // Beside the pause panel's three layout buttons: the mark of the chosen one is shown.
    std::vector<core::Ref<core::GameObject>> control_marks;
    std::vector<int> LevelReward;
    core::Ref<ui::Text> coins_txt;
    core::Ref<interactiveSound> intrcsound;
    bool once = true;
    core::Ref<ui::Image> petrol_bar, fill_bar;
    bool is_stop = false;  // ingamegui's; nothing reads it
    int level_no = 0;      // the stored "snowunlock_level" as set_value last read it
    int mode = 0;
    bool oncefailed = false;
    int sceneNo = 2;

    void on_enable() override;
    void start() override;

    void Win_game();
    void fail_game();
    void Calculate_score();

    void paused_btn_pressed();
    void resume_btn_pressed();
    void control_btn();
    void back_control_btn_pressed();
    void control_btn_pressed(int no);
    void reset_cars();
    void restart_btn_pressed();
    void resume_me();
    void ads_vatach_revive();
    void reward_watach_btn_pressed() {}
    void onrewad_add_loaded() { is_stop = false; }

    void off_all_panels();
    // Pays the reward of the level being played into "coins" and reads "snowunlock_level" into level_no.
    void set_value();
    // Selects the vehicle package's mobile control scheme: 0 touch buttons, 1 steering wheel, 2 tilt.
    void control_change(int temp);

    // The panels that the level of a mode reports its result to: ingamegui in modes 1 and 4,
    // snowingamegui in mode 3; none in other modes or when that controller does not exist.
    static InGamePanels* of_mode(int mode);
    // Shows or hides the driving-controls group (entry 0 of disable_obj) of the mode's panels, as the
    // stops and the route's end do.
    static void show_driving_controls(int mode, bool shown);

protected:
    enum class Report { Start, Win, Fail };
    // The analytics event of this mode's panels, if they send one in the stored mode.
    virtual void send_report(Report report) = 0;

    void click();
    // The level being played (GameStarter.instance.level_no), 0 without a starter.
    int level_played() const;
    // Every panel's interstitial; the game runs without ads when no ads_starter exists.
    static void request_interstitial();
    Loading* loading() const;
    // The loading screen set to load `scene_index` at once, shown.
    void load_through_panel(int scene_index);

private:
    void end_the_drive();
};
