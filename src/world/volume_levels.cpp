/*
 * Copies the two stored levels to the mixer, doing nothing while either service is absent.
 */
#include "world/volume_levels.h"

#include "platform/audio/mixer.h"
#include "platform/store/store.h"

void VolumeLevels::end_frame() {
    auto* mixer = engine_.find_service<audio::Mixer>();
    const auto* store = engine_.find_service<store::Store>();
    if (!mixer || !store) return;
    const float sound = store->get_float("Sound"), music = store->get_float("Music");
    // set_on_ starts null, so the first mixer found is set even when both levels read 0.
    if (mixer == set_on_ && sound == sound_ && music == music_) return;
    mixer->set_channel_volume(audio::Channel::Effects, sound);
    mixer->set_channel_volume(audio::Channel::Music, music);
    set_on_ = mixer;
    sound_ = sound;
    music_ = music;
}
