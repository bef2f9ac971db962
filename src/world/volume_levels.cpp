#include "world/volume_levels.h"

#include "platform/audio/mixer.h"
#include "platform/store/store.h"

void VolumeLevels::end_frame() {
    auto* mixer = engine_.find_service<audio::Mixer>();
    const auto* store = engine_.find_service<store::Store>();
    if (!mixer || !store) return;
    mixer->set_channel_volume(audio::Channel::Effects, store->get_float("Sound"));
    mixer->set_channel_volume(audio::Channel::Music, store->get_float("Music"));
}
