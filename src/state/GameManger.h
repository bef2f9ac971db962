#pragma once
// The result flags of the current level and the bus chosen in the garage. As a component it finds the
// scene's in-game panels when its scene starts.

#include "platform/core/component.h"

class ingamegui;

class GameManger : public core::Component {
public:
    static inline bool is_success = false;
    static inline bool is_fail = false;
    static inline core::Ref<ingamegui> gui_script;
    static inline bool gamestatus = false;
    static inline int gun_no = 1;
    static inline bool is_font = false;
    static inline bool is_back = false;

    void start() override;

    static void poin_calculate();
    // Available to scene data (a button or an animation event); the game itself never calls it.
    void win();

    static void reset_statics();
};
