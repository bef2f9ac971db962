#pragma once
// The sound card: an SDL audio device at 48 kHz float stereo whose callback asks the engine's mixer
// for each buffer. Without a device the game plays on in silence (said once in the log).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/log.h"

namespace audio {
class Mixer;
}

namespace frontend {

// Where a machine's sound would come from. A machine with no sound card and no sound server has none,
// and asking the sound library for a device there only fills stderr with its complaints.
struct SoundPlaces {
    std::filesystem::path cards = "/proc/asound/cards";  // the kernel's list of sound cards
    std::filesystem::path runtime_dir;                    // $XDG_RUNTIME_DIR: PulseAudio's and PipeWire's sockets
    std::vector<std::filesystem::path> alsa_configs;      // a set-up of the user's own may route sound elsewhere
    bool named = false;  // SDL_AUDIODRIVER or PULSE_SERVER says where: always try

    static SoundPlaces of_this_machine();
};

// Why there is surely no sound, or empty when a device may be had.
std::string find_no_sound_reason(const SoundPlaces& places);

class AudioOutput {
    struct Key {
        explicit Key() = default;
    };

public:
    // Null (one information line in the log) when there is no device; the mixer then keeps its
    // headless timing.
    static std::unique_ptr<AudioOutput> open(audio::Mixer& mixer, services::Log& log,
                                             const SoundPlaces& places = SoundPlaces::of_this_machine());
    AudioOutput(Key, audio::Mixer& mixer) : mixer_(mixer) {}
    // Stops the callback before the mixer may go.
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    int rate() const { return rate_; }

private:
    static void callback(void* self, unsigned char* stream, int bytes);

    audio::Mixer& mixer_;
    unsigned device_ = 0;
    int rate_ = 0;
    bool subsystem_ = false;
};

}  // namespace frontend
