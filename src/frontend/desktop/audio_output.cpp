#include "frontend/desktop/audio_output.h"

#include <SDL.h>

#include "platform/audio/mixer.h"

namespace frontend {

std::unique_ptr<AudioOutput> AudioOutput::open(audio::Mixer& mixer, services::Log& log) {
    auto out = std::make_unique<AudioOutput>(Key{}, mixer);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.info(services::cat("audio: no sound (SDL audio does not start: ", SDL_GetError(), "); playing silent"));
        return nullptr;
    }
    out->subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = audio::Mixer::kChannels;
    want.samples = 1024;  // about 21 ms a buffer
    want.callback = &AudioOutput::callback;
    want.userdata = out.get();
    SDL_AudioSpec got{};
    // Float stereo is what the mixer writes; only the rate may differ from what was asked.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (out->device_ == 0) {
        log.info(services::cat("audio: no sound device (", SDL_GetError(), "); playing silent"));
        return nullptr;
    }
    out->rate_ = got.freq;
    mixer.set_output_rate(got.freq);
    mixer.attach_output();
    SDL_PauseAudioDevice(out->device_, 0);
    log.info(services::cat("audio: ", SDL_GetCurrentAudioDriver(), " at ", got.freq, " Hz stereo"));
    return out;
}

AudioOutput::~AudioOutput() {
    if (device_) {
        SDL_CloseAudioDevice(device_);  // waits for a callback under way
        mixer_.detach_output();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::callback(void* self, unsigned char* stream, int bytes) {
    auto* out = static_cast<AudioOutput*>(self);
    const std::size_t frames = std::size_t(bytes) / (sizeof(float) * audio::Mixer::kChannels);
    out->mixer_.mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace frontend
