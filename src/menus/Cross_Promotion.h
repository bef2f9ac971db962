#pragma once
// A strip of promotion buttons for the maker's other games. It slides left from stop to stop, pausing
// 2 s at each; after the last it slides back to the first at double speed, pauses and starts over. The
// motion runs in real time, so once started it goes on while the game is paused; the first start waits
// 2 s of game time. Only the strip's horizontal position changes.
//
// The strip and the stops are UI elements under the same parent, compared by their anchored positions
// (reference pixels); element 0 of Button_positions is the home stop, each later one further left.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class Cross_Promotion : public core::Component {
public:
    std::string Cp_MM_Button_1_Link, Cp_MM_Button_2_Link, Cp_MM_Button_3_Link;
    std::string Cp_Gp_Button_1_Link, Cp_Gp_Button_2_Link, Cp_Gp_Button_3_Link;
    std::vector<core::Ref<core::GameObject>> Button_positions;
    core::Ref<core::GameObject> content;
    bool IsMoving = true;
    bool once = false;
    bool repeat = false;
    bool starting_wait = false;
    int counter = 0;
    float Increament_speed = 60;   // reference pixels a second, on the way out
    float Decreament_speed = 120;  // and on the way back

    void on_enable() override;
    void update() override;

    void Main_Menu_Game_1_Button_Pressed();
    void Main_Menu_Game_2_Button_Pressed();
    void Main_Menu_Game_3_Button_Pressed();
    void GamePlay_Game_1_Button_Pressed();
    void GamePlay_Game_2_Button_Pressed();
    void GamePlay_Game_3_Button_Pressed();

    void ActivateBool() { starting_wait = true; }
    core::Routine Move_content();

private:
    void open(const std::string& link);
    // The horizontal position of the strip or a stop; 0 for a missing one.
    static float x_of(const core::Ref<core::GameObject>& object);
    void move_content(float dx);
};
