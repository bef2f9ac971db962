#pragma once
// The player's name and avatar: the user-name panel's text field, avatar choices and choose button, and
// the player's picture and name as shown on the menu.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace ui {
class Text;
}

class Profile : public core::Component {
public:
    core::Ref<core::GameObject> userName;  // the field the player types into (an InputField, or a Text)
    std::string PlayerName;
    std::vector<core::Ref<core::GameObject>> SelectAvatarImage, SelectedGlowAvatarImage;
    std::vector<core::Ref<core::GameObject>> DisplayAvatarImage;
    core::Ref<ui::Text> DisplayText;

    // Once, when the profile is first shown.
    void awake() override;

    void UpdateAvater();
    void UpdateAvatarGlow();
    void SelectAvater(int index);
    // Any text is taken, the empty one too, byte for byte.
    void ChooseBtn_pressed();
};
