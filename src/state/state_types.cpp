/*
 * Ties text names to the types and members of the game's state and hands them to the registry.
 * Each of the four types is added in its own chained statement, which pairs a string with the
 * address of a static field or with a pointer to an instance field or method. The two holder types
 * also pass a reset function, because their statics belong to no single object and do not go away
 * with one.
 */
#include "state/state_types.h"

#include "platform/core/engine.h"
#include "gameplay/ingamegui.h"
#include "platform/ui/graphics.h"
#include "state/GameManager1.h"
#include "state/GameManger.h"
#include "state/Loading.h"

void register_state_types(core::Registry& r) {
    // Other components read these statics directly: moving_car uses is_light_red, playfx uses
    // sound_value and interactiveSound uses player_no as an index.
    r.add<GameManager1>("GameManager1")
        .static_field("sound_value", &GameManager1::sound_value)
        .static_field("music_value", &GameManager1::music_value)
        .static_field("is_sound_playing", &GameManager1::is_sound_playing)
        .static_field("is_weapon_selection", &GameManager1::is_weapon_selection)
        .static_field("is_light_red", &GameManager1::is_light_red)
        .static_field("is_stop_car", &GameManager1::is_stop_car)
        .static_field("level_no", &GameManager1::level_no)
        .static_field("player_no", &GameManager1::player_no)
        .static_field("is_start_game", &GameManager1::is_start_game)
        .static_field("passangerno", &GameManager1::passangerno)
        .reset_statics(&GameManager1::reset_statics);
    // A separate type from GameManager1, though the names are close; a string given to the wrong
    // one still compiles.
    r.add<GameManger>("GameManger")
        .static_field("is_success", &GameManger::is_success)
        .static_field("is_fail", &GameManger::is_fail)
        .static_field("gui_script", &GameManger::gui_script)
        .static_field("gamestatus", &GameManger::gamestatus)
        .static_field("gun_no", &GameManger::gun_no)
        .static_field("is_font", &GameManger::is_font)
        .static_field("is_back", &GameManger::is_back)
        .method("win", &GameManger::win)
        .method("poin_calculate", &GameManger::poin_calculate)
        .reset_statics(&GameManger::reset_statics);
    // The compiler checks the member pointer but not the string beside it, so renaming a member
    // leaves its registered name as it was.
    r.add<Loading>("Loading")
        .field("fill_bar", &Loading::fill_bar)
        .field("prctage_txt", &Loading::prctage_txt)
        .field("scen_index", &Loading::scen_index)
        .field("waitTime", &Loading::waitTime)
        .field("is_gamePlay", &Loading::is_gamePlay)
        .method("load_scens", &Loading::load_scens);
    // Like Loading, this lists no static fields, so there is no reset function to pass.
    r.add<preloading>("preloading")
        .field("loading_panel", &preloading::loading_panel)
        .field("gdpr_panel", &preloading::gdpr_panel)
        .method("gdpr_btn_yes_no", &preloading::gdpr_btn_yes_no)
        .method("start_loading", &preloading::start_loading)
        .method("check_panel", &preloading::check_panel)
        .method("set_gpr_playerPref", &preloading::set_gpr_playerPref)
        .method("loading", &preloading::loading);
}
