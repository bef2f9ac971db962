#pragma once
// The panels of a race (mode 2): the shared in-game panels, as a race uses them. The race HUD holds the
// pause button, the driving controls (switched off until the race shows them) and the headlight buttons;
// pausing also silences the bus's engine and resuming gives it back its sound; a failure leaves the world
// running behind the fail panel; the finish line may report a win more than once, and each report shows
// the success panel again, but the next button pays the race's reward once. Next goes on to the following
// race, or back to the menu after the last one.

#include "gameplay/InGamePanels.h"

class RaceModeUI : public InGamePanels {
public:
    static inline core::Ref<RaceModeUI> instance;
    static constexpr int kRaceScene = 3, kMenuScene = 1, kLastRace = 15;

    void on_enable() override;
    void start() override;

    void Win_game();
    void fail_game();
    void paused_btn_pressed();
    void resume_btn_pressed();
    void next_btn_pressed();
    void restart_btn_pressed();
    void home_btn_pressed();
    void LightOn();
    void LightOff();
    // Pays the reward of the race being played into "coins".
    void set_value();

    // The reward of the race being played (RacingMode.instance.level_no), 0 without a starter.
    int race_reward() const;

    static void reset_statics() { instance.reset(); }

protected:
    void send_report(Report report) override;

private:
    bool paid_ = false;  // the next button has been pressed
};
