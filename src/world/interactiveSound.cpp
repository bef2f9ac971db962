/*
 * Plays one-shot sounds on an object's own source and assigns sources to volume channels. The
 * source is looked up in start, and the play calls do nothing while the source or the clip is
 * missing.
 */
#include "world/interactiveSound.h"

#include "platform/audio/source.h"
#include "platform/core/game_object.h"
#include "state/GameManager1.h"

void interactiveSound::start() { adsource = core::Ref<audio::Source>(game_object().get_component<audio::Source>()); }

void interactiveSound::play(const audio::ClipPtr& clip) {
    if (adsource && clip) adsource->play_one_shot(clip);
}

void interactiveSound::play_buses() {
    const int bus = GameManager1::player_no;
    // The chosen bus may have no clip: with three clips, only 0 to 2 play.
    if (bus >= 0 && std::size_t(bus) < buses_sound.size()) play(buses_sound[std::size_t(bus)]);
}

void playfx::start() { audio_source = core::Ref<audio::Source>(game_object().get_component<audio::Source>()); }

void playfx::Click() {
    // This click checks the sound setting itself, and a value of 0 or less mutes it.
    if (GameManager1::sound_value <= 0) return;
    if (audio_source && click_sound) audio_source->play_one_shot(click_sound);
}

// Taken as soon as it is active too, so that a source playing on awake is moved before it is heard.
void AudioPause::on_enable() { start(); }

void AudioPause::start() {
    audio_source = core::Ref<audio::Source>(game_object().get_component<audio::Source>());
    // update repeats this, so a flag changed later takes effect on the next update.
    apply();
}

void AudioPause::apply() {
    if (!audio_source) return;
    if (is_sound) audio_source->set_channel(audio::Channel::Effects);
    else if (is_music) audio_source->set_channel(audio::Channel::Music);
}
