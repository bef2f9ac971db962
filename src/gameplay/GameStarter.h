#pragma once
// The starter of the passenger, snow and parking scenes: reads the mode and level, places the level and
// the bus, sets the countdown and holds the scene-wide objects the other gameplay parts switch.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace store {
class Store;
}  // namespace store
namespace ui {
class Image;
class Text;
}  // namespace ui
class interactiveSound;
class ingamegui;

class GameStarter : public core::Component {
public:
    static inline core::Ref<GameStarter> instance;

    core::Ref<core::GameObject> traffic;
    core::Ref<core::GameObject> showLevelno;
    core::Ref<ui::Image> fadeScreen;
    core::Ref<ui::Text> fadeText;  // what the fade says is happening; shown and hidden with the fade
    core::Ref<core::GameObject> start_panel;
    core::Ref<ui::Text> No_of_Passenger_in_Level, No_of_Bags_in_Level, GivenTime;
    core::Ref<core::GameObject> callPanel;
    core::Ref<core::GameObject> GameTime;
    core::Ref<core::GameObject> ingame_panel;
    std::vector<core::Ref<core::GameObject>> Players;
    std::vector<core::Ref<core::GameObject>> PlayerBGMusic;
    std::vector<core::Ref<core::GameObject>> Levels;
    core::Ref<core::GameObject> temp_level;
    core::Ref<core::GameObject> driving_canvas;
    int level_no = 0, player_no = 0, mode_no = 0;
    core::Ref<interactiveSound> intrcsound;
    core::Ref<ingamegui> gui_script;
    std::vector<int> LevelTime;
    std::vector<int> LevelReward;

    // The level a mode's starter places, as the store holds it; 0 for a mode without one.
    static int stored_level(const store::Store& store, int mode);

    void awake() override;
    void on_enable() override;
    void start() override;

    void initial_level();
    void fade();
    // The fade with what it says: "Passengers boarding", "Passengers leaving".
    void fade_saying(const std::string& caption);
    void completefade();
    void callPanelShow();
    void start_game();

    static void reset_statics() { instance.reset(); }

private:
    bool in_academy_scene(bool with_typo) const;
};

class ShowLevelNo : public core::Component {
public:
    core::Ref<ui::Text> levelno;
    // Start runs once, the first time the label is shown.
    void start() override;
};

// Greys out the level-switch buttons at the ends of a two-level range.
class LevelController : public core::Component {
public:
    core::Ref<core::GameObject> forwardbutton, backwardbutton;
    int levlno = 0;
    void start() override;
};
