#pragma once
// A paged level list: opens the page that holds the highest unlocked level ("unlock_level") and pages
// forward and back through pages 1 to Panels.size() - 1 (element 0 is never shown), cycling at the ends.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class level_next_controller : public core::Component {
public:
    std::vector<core::Ref<core::GameObject>> Panels;
    int level_in_panel = 0;
    int count = 1;
    int temp = 0;
    float value = 0;

    void on_enable() override { active_panel(); }

    void active_panel();
    void next_btn();
    void pre_btn();

private:
    void show(bool forward);
};
