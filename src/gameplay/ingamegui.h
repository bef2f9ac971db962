#pragma once
// The panels of the passenger and parking levels (modes 1 and 4): the shared in-game panels, with the
// career's analytics ("M1_..."), its three next buttons and its home buttons, which load the menu at once.

#include "gameplay/InGamePanels.h"

class ingamegui : public InGamePanels {
public:
    static inline core::Ref<ingamegui> instance;

    void on_enable() override;

    void home_btn_pressed();
    void home1_btn_pressed();
    void next_btn_pressed();
    void next_park_level();
    void next_park2_level();
    void Parkrestart_btn_pressed();

    static void reset_statics() { instance.reset(); }

protected:
    void send_report(Report report) override;

private:
    int begin_next(int scene_mode1, int scene_mode3, int scene_mode4);  // returns the level just won
};
