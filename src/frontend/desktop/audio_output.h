#pragma once
// The sound card: an SDL audio device at 48 kHz float stereo whose callback asks the engine's mixer
// for each buffer. Without a device the game plays on in silence (said once in the log).

#include <memory>

#include "platform/services/log.h"

namespace audio {
class Mixer;
}

namespace frontend {

class AudioOutput {
    struct Key {
        explicit Key() = default;
    };

public:
    // Null (logged as information) when there is no device; the mixer then keeps its headless timing.
    static std::unique_ptr<AudioOutput> open(audio::Mixer& mixer, services::Log& log);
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
