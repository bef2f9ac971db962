#pragma once
// The loading screen: fills its bar over waitTime seconds and lets the new scene appear only when the
// bar is full, or, for loads from inside a level, switches at once.

#include <memory>

#include "platform/core/component.h"

namespace core {
class SceneLoad;
}
namespace ui {
class Image;
class Text;
}  // namespace ui

class Loading : public core::Component {
public:
    core::Ref<ui::Image> fill_bar;
    core::Ref<ui::Text> prctage_txt;
    int scen_index = 1;
    std::shared_ptr<core::SceneLoad> operation;
    float waitTime = 3;
    bool is_gamePlay = false;

    void start() override;

    // Both load scen_index; the argument is not used.
    void load_scens(int n);
    core::Routine load_scen(int n);
};

// The consent screen of the first start.
class preloading : public core::Component {
public:
    core::Ref<core::GameObject> loading_panel;
    core::Ref<core::GameObject> gdpr_panel;

    void on_enable() override;
    void gdpr_btn_yes_no(int n);
    void start_loading();
    void check_panel();
    void set_gpr_playerPref();
    void loading();
};
