#pragma once
// A label that shows the stored coin count (or the stored "airstrike" count).

#include "platform/core/component.h"

namespace ui {
class Text;
}

class show_value : public core::Component {
public:
    enum Values { Coins = 0, Airstrike = 1 };

    static inline core::Ref<show_value> instance;

    int em_value = Coins;
    core::Ref<ui::Text> text_value;

    void on_enable() override;
    void calculate_values();
    void reward_btn_pressed() {}
    void reward_complete();

    static void reset_statics() { instance.reset(); }
};
