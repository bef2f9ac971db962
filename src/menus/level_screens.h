#pragma once
// The level screens: one family of five components, each showing the levels of a mode as a grid of
// buttons. Every level up to the screen's stored unlock value is open and the highest open one plays
// its animation ("active"); the others show their locked look. The level buttons call mainManu, which
// lights the picked level's glow through the screen's glowImage. Every per-level array holds level k at
// element k (element 0 is no level). A screen manages levels 1 to totel_level - 1, as far as it has
// buttons for them.
//
// Paging: Levelpanels are pages switched on and off, levelsPanel pages slid by their animators
// ("panel1", "panel2", "panel1reset", "panel2reset"), and guns a three-page carousel with the arrows
// rightBtn and leftBtn (Next, Previous).

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

// Where the mode-4 screen keeps its highest open level apart from the one last picked ("Parking_level").
inline constexpr const char* kParkingUnlockKey = "Parking_unlock_level";

class level_screen : public core::Component {
public:
    int temp = 0;
    std::vector<core::Ref<core::GameObject>> glowImage, unlocked_level, locked_level;
    std::vector<core::Ref<core::GameObject>> levelsPanel, Levelpanels;
    std::vector<core::Ref<core::GameObject>> guns;
    core::Ref<core::GameObject> rightBtn, leftBtn;
    int selected = 0;

    void Next();
    void Previous();

protected:
    // Reads the unlock value and shows each level's open or locked look.
    void show_locks(int unlock_value, int totel_level);
    // Sets a bool of the animator on levelsPanel[i].
    void slide(int i, std::string_view parameter, bool value) const;
    // The first page slides out and the second in ...
    void slide_forward() const;
    // ... and back: the reset booleans up, the slides down.
    void slide_back() const;
    void show_page(int i, bool shown) const;
    // Back from the third page to the second.
    void left1() const;

private:
    void show_only_gun(int i) const;
};

// Mode 1 on a panel nothing opens: "unlock_level", levels 1-19.
class level_selection : public level_screen {
public:
    static inline core::Ref<level_selection> instance;
    static inline int totel_level = 20;
    void on_enable() override;
    void right_btn_Pressed();
    void left_btn_Pressed();
    void right1_btn_Pressed();
    void right1_btn_pressed();
    static void reset_statics();
};

// Mode 1: "unlock_level", levels 1-20.
class parkinglevelselection : public level_screen {
public:
    static inline core::Ref<parkinglevelselection> instance;
    static inline int totel_level = 21;
    void on_enable() override;
    void left1_btn_Pressed();
    static void reset_statics();
};

// "Parking_level_mode2" (only ever its first value 1), levels 1-25.
class parkinglevelselection2 : public level_screen {
public:
    static inline core::Ref<parkinglevelselection2> instance;
    static inline int totel_level = 26;
    void on_enable() override;
    void right_btn_Pressed();
    void left_btn_Pressed();
    void right1_btn_Pressed();
    void left1_btn_Pressed();
    static void reset_statics();
};

// Mode 4: "Parking_level" (or the highest kept apart from it), levels 1-15.
class snowlevel_selection : public level_screen {
public:
    static inline core::Ref<snowlevel_selection> instance;
    static inline int totel_level = 16;
    void on_enable() override;
    void right_btn_Pressed();
    void left_btn_Pressed();
    static void reset_statics();
};

// Mode 3: "snowunlock_level", levels 1-15.
class snowlevel_selection2 : public level_screen {
public:
    static inline core::Ref<snowlevel_selection2> instance;
    static inline int totel_level = 16;
    void on_enable() override;
    void right_btn_Pressed();
    void left_btn_Pressed();
    static void reset_statics();
};
