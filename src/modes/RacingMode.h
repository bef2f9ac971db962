#pragma once
// The starter of a race (stored mode 2), in place of the level starter: it shows the opponent search,
// and when that ends places the course, the intro cut-scene, the player's bus and the opponent; 3.8 s
// later the cut-scene goes and the race begins, the opponent's AI driver switched on.
//
// The race is the stored "race_level", which also picks the course from `Levels`. A race that has no
// course there (none stored yet, past the last race, or a course the data could not give) sends the
// player back to the menu with one log line; nothing is placed.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class RacingMode : public core::Component {
public:
    static inline core::Ref<RacingMode> instance;
    // From the placement to the start of the race, in seconds.
    static constexpr float kIntroSeconds = 3.8f;

    core::Ref<core::GameObject> OpponentPanel;
    core::Ref<core::GameObject> CutSence;
    core::Ref<core::GameObject> GameTime, callPanel, ingame_panel;
    core::Ref<core::GameObject> AICars;
    std::vector<core::Ref<core::GameObject>> Players;
    std::vector<core::Ref<core::GameObject>> PlayerBGMusic;
    std::vector<core::Ref<core::GameObject>> Levels;
    core::Ref<core::GameObject> temp_level, clone, AIClone;
    int level_no = 0;
    int player_no = 0;

    void awake() override;
    void on_enable() override;
    void start() override;

    void initial_level();
    void start_game();
    // The end of the intro: the cut-scene goes and the race begins.
    void end_intro();
    void Enable_AI_Controlls();

    // The course of this race, or null when it has none.
    core::GameObject* course() const;

    static void reset_statics() { instance.reset(); }

private:
    // The player's bus stands on the grid, its controller off, until the opponent is released.
    core::Ref<core::GameObject> player_;
};
