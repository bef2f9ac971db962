/*
 * Puts the session's shared static fields back to the values they are declared with.
 */
#include "state/GameManager1.h"

void GameManager1::reset_statics() {
    sound_value = 0;
    music_value = 0;
    is_sound_playing = false;
    is_weapon_selection = false;
    is_light_red = false;
    is_stop_car = false;
    level_no = 0;
    player_no = 0;
    is_start_game = false;
    passangerno = 0;
}
