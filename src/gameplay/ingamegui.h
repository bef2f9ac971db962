#pragma once
// The panels of the passenger and parking levels: the driving HUD, pause with the control choice, fail,
// success with the reward, resume, and the buttons that go on to the next level, restart or leave.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace ui {
class Image;
class Text;
}  // namespace ui
class interactiveSound;

class ingamegui : public core::Component {
public:
    static inline core::Ref<ingamegui> instance;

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
    bool is_stop = false;
    int level_no = 0;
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
    void home_btn_pressed();
    void home1_btn_pressed();
    void next_btn_pressed();
    void next_park_level();
    void next_park2_level();
    void restart_btn_pressed();
    void Parkrestart_btn_pressed();
    void resume_me();
    void ads_vatach_revive();
    void reward_watach_btn_pressed() {}
    void onrewad_add_loaded() { is_stop = false; }

    void off_all_panels();
    void set_value();
    // Selects the vehicle package's mobile control scheme: 0 touch buttons, 1 steering wheel, 2 tilt.
    void control_change(int temp);

    // Shows or hides the driving-controls group of the mode's panels (entry 0 of disable_obj).
    static void show_driving_controls(int mode, bool shown);

    static void reset_statics() { instance.reset(); }

private:
    void click();
    int stored_level() const;  // "level_no" in mode 1, "Parking_level" in mode 4
    void send_result(const char* outcome);
    void end_the_drive();
    void load_through_panel(int scene_index);
    int begin_next(int scene_mode1, int scene_mode3, int scene_mode4);  // returns the level just won
};
