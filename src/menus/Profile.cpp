/*
 * Shows and changes the player's name and avatar, with the preference store as the source: a
 * change is written first and the view is then redrawn from what is stored. Picking an avatar
 * refreshes only the choice images; the displayed picture follows when the name is confirmed.
 */
#include "menus/Profile.h"

#include "gameplay/scene_access.h"
#include "platform/ui/graphics.h"
#include "platform/ui/input_field.h"
#include "state/game_services.h"

using gameplay::set_shown;

void Profile::awake() {
    for (auto& glow : SelectedGlowAvatarImage) set_shown(glow, false);
    UpdateAvater();
    UpdateAvatarGlow();
}

void Profile::UpdateAvater() {
    const store::Store& s = prefs(*this);
    if (DisplayText) DisplayText->text = s.get_string("username");
    const int avatar = s.get_int("setavater");
    // A stored number with no matching element, such as 7 in a list of six, hides every picture.
    for (std::size_t i = 0; i < DisplayAvatarImage.size(); ++i) set_shown(DisplayAvatarImage[i], int(i) == avatar);
}

void Profile::UpdateAvatarGlow() {
    const int avatar = prefs(*this).get_int("setavater");
    for (std::size_t i = 0; i < SelectedGlowAvatarImage.size(); ++i) {
        const bool chosen = int(i) == avatar;
        set_shown(gameplay::entry(SelectAvatarImage, int(i)), !chosen);
        set_shown(SelectedGlowAvatarImage[i], chosen);
    }
}

void Profile::SelectAvater(int index) {
    prefs(*this).set_int("setavater", index);
    UpdateAvatarGlow();
}

void Profile::ChooseBtn_pressed() {
    PlayerName.clear();
    if (userName) {
        if (const auto* field = userName->get_component<ui::InputField>()) PlayerName = field->text();
        else if (const auto* label = userName->get_component<ui::Text>()) PlayerName = label->text;
    }
    store::Store& s = prefs(*this);
    // The name is stored together with the flag that stops mainManu from showing the user-name
    // panel.
    store::Transaction chosen(s);
    s.set_string("username", PlayerName);
    s.set_int("openusername_Panel", 1);
    chosen.commit();
    UpdateAvater();
}
