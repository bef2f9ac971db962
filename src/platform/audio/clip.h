#pragma once
// Sound clips: named sample data that never changes once made. The library, the sources and the mixer's
// voices share one copy; a voice keeps its clip alive while the audio thread still reads it.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/registry.h"

namespace services {
class Log;
}

namespace audio {

struct Clip {
    static constexpr int kSampleRate = 48000;

    std::string name;
    int sample_rate = kSampleRate;  // frames per second
    int channels = 1;               // 1 mono, 2 stereo
    std::vector<float> samples;     // interleaved when stereo, within -1..1

    std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
    // Seconds at pitch 1.
    double length() const { return sample_rate > 0 ? double(frames()) / double(sample_rate) : 0.0; }
};

using ClipPtr = std::shared_ptr<const Clip>;

// Reads a small WAV file: 16-bit integer or 32-bit float PCM, mono or stereo, any sample rate. When it
// cannot, one log line names the file and what is wrong.
std::optional<Clip> load_wav(const std::filesystem::path& file, std::string name, services::Log& log);

}  // namespace audio

// A clip field reads as the clip's name (null when empty). Writing one by name needs the library, so a
// field only accepts being emptied or given the name it already has.
template <>
struct core::detail::FieldTraits<audio::ClipPtr> {
    static Value to_value(const audio::ClipPtr& clip) {
        if (!clip) return {};
        return clip->name;
    }
    static bool from_value(const Value& v, audio::ClipPtr& out) {
        if (v.empty()) return out = nullptr, true;
        if (auto* s = v.get_if<std::string>()) {
            if (s->empty()) return out = nullptr, true;
            return out && out->name == *s;
        }
        return false;
    }
};
