/*
 * Runs the opponent search as one timed sequence and then starts the race's placement. awake puts
 * the screen in its searching state, draws the opponent and starts the routine; the routine waits,
 * calls reveal to show the opponent already drawn, and ends by calling RacingMode's initial_level.
 * The waits only pace the screen.
 */
#include "modes/OpponentSearching.h"

#include "gameplay/scene_access.h"
#include "modes/RacingMode.h"
#include "platform/audio/source.h"
#include "platform/core/engine.h"
#include "platform/ui/animator.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout.h"
#include "state/game_services.h"

namespace {

// Hides or shows the whole object that carries the part, and skips a part that is not set.
template <class T>
void show(const core::Ref<T>& part, bool shown) {
    if (part) part->game_object().set_active(shown);
}

}  // namespace

void OpponentSearching::awake() {
    show(selectedAudio, false);
    show(searchingAudio, true);
    show(Versus, false);
    show(AINameDisplay, false);
    if (PlayerName) PlayerName->text = prefs(*this).get_string("username");
    // Drawn before the search begins; reveal only shows the result.
    index = engine().random().range(0, int(AIAvatar.size()));
    const int chosen = prefs(*this).get_int("setavater");
    for (std::size_t i = 0; i < PlayerAvatar.size(); ++i) show(PlayerAvatar[i], int(i) == chosen);
    start_routine(opponentSearching());
}

core::Routine OpponentSearching::opponentSearching() {
    co_await core::wait_seconds(kSearchSeconds);
    reveal();
    co_await core::wait_seconds(kRevealSeconds);
    show(Versus, true);
    show(selectedAudio, false);
    co_await core::wait_seconds(kVersusSeconds);
    // The panel goes before the course is placed; without a starter it stays up.
    if (RacingMode::instance) {
        gameplay::set_shown(RacingMode::instance->OpponentPanel, false);
        RacingMode::instance->initial_level();
    }
}

void OpponentSearching::reveal() {
    // The strip's animator is switched off before the drawn avatar is moved to its parent's
    // origin.
    if (contant)
        if (auto* strip = contant->get_component<ui::Animator>()) strip->set_enabled(false);
    show(searchingAudio, false);
    show(selectedAudio, true);
    if (Title) Title->text = found_title;
    for (std::size_t i = 0; i < AIAvatar.size(); ++i) {
        const bool drawn = int(i) == index;
        show(AIAvatar[i], drawn);
        if (!drawn || !AIAvatar[i]) continue;
        core::GameObject& avatar = AIAvatar[i]->game_object();
        avatar.transform().set_local_position(core::Vector3::zero());
        if (auto* rect = avatar.get_component<ui::RectTransform>()) rect->anchored_position = {0, 0};
        if (AINameDisplay) {
            show(AINameDisplay, true);
            // An avatar with no name at its index shows an empty one: index 4 with 3 names.
            AINameDisplay->text = i < AINames.size() ? AINames[i] : std::string();
        }
    }
}
