#pragma once
// The mode panel: highlights the button of the chosen mode and keeps the snow mode (3) locked until the
// stored race level has passed 15. Positions of the two image arrays: 1 mode 1, 2 mode 2, 3 mode 3,
// 5 mode 4; position 4 is always plain and 0 is no mode.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class ModesSelection : public core::Component {
public:
    static inline core::Ref<ModesSelection> instance;

    std::vector<core::Ref<core::GameObject>> unselectedImages, selectedImages;
    core::Ref<core::GameObject> LockImage;
    core::Ref<core::GameObject> modelevelsbutton;

    // The race level from which the snow mode opens.
    static constexpr int kSnowOpensAtRace = 16;

    void on_enable() override;
    // Once, when the panel is first shown: the highlights off, the snow mode opened once enough races are won.
    void awake() override;

    void modeBtnImages();
    void back_appmode_button();

    static void reset_statics() { instance.reset(); }

private:
    void plain(int position);
    void highlighted(int position);
};
