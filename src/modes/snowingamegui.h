#pragma once
// The panels of the snow levels (mode 3): the shared in-game panels, with the snow analytics
// ("M3_LevelStart", "M3_LevelWin", "M3_LevelFailed" with the stored "snow_level"), one next button that
// continues in the snow scene, and a home button that leaves through the loading screen as the scene
// data set it up (the menu).

#include "gameplay/InGamePanels.h"

class snowingamegui : public InGamePanels {
public:
    static inline core::Ref<snowingamegui> instance;
    // The snow scene's build index: the next button loads it again.
    static constexpr int kSnowScene = 4;

    void on_enable() override;

    // Pays the reward of the level just won, opens the level after it and loads it.
    void next_btn_pressed();
    void home_btn_pressed();

    // The unlocked snow level after winning `won`: the stored value, or the level after the one won when
    // that is higher, but never past `last` (a `last` below 1 sets no bound).
    static int unlock_after(int stored, int won, int last);

    static void reset_statics() { instance.reset(); }

protected:
    void send_report(Report report) override;
};
