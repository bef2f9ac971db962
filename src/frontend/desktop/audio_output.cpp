/*
 * Plays the mixer through an SDL audio device, or leaves the game silent when there is nothing to
 * play on. Opening first looks for signs of sound in files and the environment, then starts SDL
 * audio, opens a device and readies the mixer before unpausing. From then on SDL calls back on its
 * own thread for more samples. A failure on the way is logged and gives null, and the destructor
 * undoes only the steps that succeeded.
 */
#include "frontend/desktop/audio_output.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

#include <SDL.h>

#include "platform/audio/mixer.h"

namespace frontend {
namespace {

// A variable that is set but empty counts as unset.
bool env_named(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// A line of /proc/asound/cards that starts with a card's number: " 0 [PCH            ]: HDA-Intel ...".
bool lists_a_card(const std::filesystem::path& cards) {
    std::ifstream in(cards);
    for (std::string line; std::getline(in, line);) {
        const auto first = line.find_first_not_of(' ');
        // The cast matters because isdigit is undefined for negative values, which a plain char
        // can hold. A missing file yields no lines and so no card.
        if (first != std::string::npos && std::isdigit(static_cast<unsigned char>(line[first]))) return true;
    }
    return false;
}

}  // namespace

SoundPlaces SoundPlaces::of_this_machine() {
    SoundPlaces p;
    p.named = env_named("SDL_AUDIODRIVER") || env_named("PULSE_SERVER");
    if (env_named("XDG_RUNTIME_DIR")) p.runtime_dir = std::getenv("XDG_RUNTIME_DIR");
    p.alsa_configs.emplace_back("/etc/asound.conf");
    if (env_named("HOME")) p.alsa_configs.push_back(std::filesystem::path(std::getenv("HOME")) / ".asoundrc");
    return p;
}

std::string find_no_sound_reason(const SoundPlaces& places) {
    // With an error code, exists() answers false for a path it cannot examine instead of throwing.
    std::error_code ec;
    if (places.named || lists_a_card(places.cards)) return {};
    // An empty directory would turn the socket names into paths relative to the working directory.
    if (!places.runtime_dir.empty())
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(places.runtime_dir / socket, ec)) return {};
    for (const auto& config : places.alsa_configs)
        if (std::filesystem::exists(config, ec)) return {};
    return "no sound card in " + places.cards.string() + " and no sound server";
}

std::unique_ptr<AudioOutput> AudioOutput::open(audio::Mixer& mixer, services::Log& log, const SoundPlaces& places) {
    if (const std::string why = find_no_sound_reason(places); !why.empty()) {
        log.info(services::cat("audio: no sound (", why, "); playing silent"));
        return nullptr;
    }
    // Built before SDL starts, so that each early return below cleans up through the destructor,
    // which goes by subsystem_ and device_.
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
    // The device opens paused, so the mixer learns the real rate, say 44100 instead of 48000,
    // before the first callback asks it for samples.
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
    // SDL counts bytes, the mixer frames: 8192 bytes of float stereo are 8192 / (4 * 2) = 1024
    // frames.
    const std::size_t frames = std::size_t(bytes) / (sizeof(float) * audio::Mixer::kChannels);
    out->mixer_.mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace frontend
