#pragma once
// The menu scene's controller: the first-run defaults of the stored progress, the path main panel →
// garage → mode panel → level screen → loading screen, the settings with the sound and music bars, the
// controls screen, the exit dialog, the three outside links and the user-name panel that lies over the
// menu until a name has been chosen once.

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace ui {
class Image;
}

class mainManu : public core::Component {
public:
    static inline core::Ref<mainManu> instance;

    core::Ref<core::GameObject> main_panel, mainMenu_envirn, weapon_panel, players, garage, Garage, mode_Panel;
    core::Ref<core::GameObject> level_panel, ParkingLevels, ParkingLevels2, snowlevel_panel;
    core::Ref<core::GameObject> playBtn, ParkPlayBtn, snowplayBtn;
    core::Ref<core::GameObject> lMode, loading_panel, setting_panel, exit_panel, UserNamePanel;
    core::Ref<ui::Image> soundfillbar, musicfillbar;
    // This game's store page, the maker's developer page and privacy page (links.json).
    std::string rate_link, more_games_link, privacy_link;

    void on_enable() override;
    void start() override;

    // The defaults of the stored progress, each written only when its key is absent.
    void first_run_values();

    void play_btn_pressed();
    void back_weapon_selection();
    void weapon_play_btn_pressed();
    void mode_back_btn_pressed();
    void Mode_Back_btn_Pressed();
    void Mode_Btn_Pressed(int no);
    void level_btn_pressed(int no);
    void parkinglevel_btn_pressed(int no);
    void MediumDrivinglevel_btn_pressed(int no);
    void Hardlevel_btn_pressed(int no);
    void back_level_selection();
    void PlayBtn_Pressed();
    void setting_btn_pressed();
    void back_setting_pressed();
    void control_btn();
    void back_control_btn_pressed();
    void sound_btn_pressed(int n);
    void music_btn_pressed(int n);
    void exit_btn_pressed();
    void yes_btn_pressed();
    void no_btn_pressed();
    void MoreGames();
    void RateUs();
    void Privacy();
    void OpenURL(std::string url);

    // Run by name after a delay.
    void settingOpen();
    void settingbackstyle();
    void start_anim();
    void back_animation();
    void openLevelSelection();
    void openParkingLevelSelection();
    void openRacingScene();
    void openSnowLevelSelection();
    void openParkingLevel2Selection();
    void openmainmenu();

    static void reset_statics() { instance.reset(); }

private:
    void click();
    void interstitial();
    // One step of a bar: the new level stored under both keys and shown.
    void step_bar(const core::Ref<ui::Image>& bar, int n, const char* key, const char* saved_key);
    void store_picked_level(const char* key, int no, const std::vector<core::Ref<core::GameObject>>* glow,
                            const core::Ref<core::GameObject>& play_button);
    void start_loading(int scene_index);
};
