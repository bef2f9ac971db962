#pragma once
// The opponent-search screen before a race: the player's name and avatar from the profile, a strip of
// opponent avatars scrolling while the search sound plays, then the opponent drawn for this race with
// its name and the reveal sound, then the versus emblem; 7.2 s after the screen is shown it hands over to
// the race starter, which places the race.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace audio {
class Source;
}
namespace ui {
class Image;
class Text;
}  // namespace ui

class OpponentSearching : public core::Component {
public:
    // The search, the reveal and the versus emblem, in seconds of game time.
    static constexpr float kSearchSeconds = 4.5f, kRevealSeconds = 0.7f, kVersusSeconds = 2.0f;

    core::Ref<audio::Source> searchingAudio, selectedAudio;
    core::Ref<ui::Image> Versus;
    core::Ref<core::GameObject> contant;
    std::vector<core::Ref<ui::Image>> PlayerAvatar;
    std::vector<core::Ref<ui::Image>> AIAvatar;
    std::vector<std::string> AINames;
    core::Ref<ui::Text> PlayerName, AINameDisplay;
    int index = 0;
    // The screen's heading, which says the search is over once the opponent is revealed.
    core::Ref<ui::Text> Title;
    std::string found_title = "Opponent found!";

    void awake() override;

    core::Routine opponentSearching();

private:
    void reveal();
};
