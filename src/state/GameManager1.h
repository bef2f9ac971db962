#pragma once
// Session-wide flags and numbers that live as long as the application: sound levels, shared flags, the
// passenger drawn for the current stop, the menu's level number. Every field starts at zero.

#include "platform/core/component.h"

class GameManager1 : public core::Component {
public:
    static inline float sound_value = 0;
    static inline float music_value = 0;
    static inline bool is_sound_playing = false;
    static inline bool is_weapon_selection = false;
    static inline bool is_light_red = false;
    static inline bool is_stop_car = false;
    static inline int level_no = 0;
    static inline int player_no = 0;
    static inline bool is_start_game = false;
    static inline int passangerno = 0;

    static void reset_statics();
};
