/*
 * Keeps the level's result in static fields and hands the scoring to the in-game panels, which
 * start looks up by tag; without them the scoring is skipped. After win, gamestatus is true only
 * while the score is worked out, because poin_calculate clears it.
 */
#include "state/GameManger.h"

#include "gameplay/ingamegui.h"
#include "platform/core/engine.h"

void GameManger::start() {
    if (core::GameObject* panels = engine().find_with_tag("ingamegui"))
        if (auto* gui = panels->get_component<ingamegui>()) gui_script = core::Ref<ingamegui>(gui);
}

void GameManger::poin_calculate() {
    if (gui_script) gui_script->Calculate_score();
    gamestatus = false;
}

void GameManger::win() {
    engine().time().set_time_scale(0);
    is_success = true;
    gamestatus = true;
    poin_calculate();
}

void GameManger::reset_statics() {
    is_success = false;
    is_fail = false;
    gui_script.reset();
    gamestatus = false;
    gun_no = 1;
    is_font = false;
    is_back = false;
}
