#pragma once
// Sound clips: named sample data that never changes once made. The library, the sources and the mixer's
// voices share one copy; a voice keeps its clip alive while the audio thread still reads it.
//
// A clip may be made on first need: its length is known at once, and its samples are made by its
// recipe the first time anything asks for them, once, on whichever thread asks first. A headless run
// never asks (its mixer only counts frames), so it never pays for them. Such a clip keeps its recipe,
// so that a copy of it can go back to unmade (ClipLibrary::release_unheld).
//
// A long loop (the music) may instead be made as it plays: its recipe makes, once, the source of its
// streams, and each voice that plays it reads a stream of its own, frame after frame, round and round.
// Only what the stream is sounding at the moment is held, not seconds of samples.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/registry.h"

namespace services {
class Log;
}

namespace audio {

class ClipStream;
class StreamSource;

class Clip {
public:
    static constexpr int kSampleRate = 48000;
    // Samples are held as 16-bit PCM, half the size of floats and finer than a player can hear:
    // sample x kSampleScale is within -1..1.
    using Sample = std::int16_t;
    static constexpr float kSampleScale = 1.0f / 32768;
    using Recipe = std::function<std::vector<Sample>()>;
    using StreamRecipe = std::function<std::shared_ptr<const StreamSource>()>;

    std::string name;
    int sample_rate = kSampleRate;  // frames per second
    int channels = 1;               // 1 mono, 2 stereo

    Clip() = default;
    // Float samples are rounded to 16 bits, and held within -1..1.
    Clip(std::string name, int channels, std::vector<float> samples, int sample_rate = kSampleRate);
    Clip(std::string name, int channels, std::vector<Sample> samples, int sample_rate = kSampleRate);
    // Made on first need: the recipe gives frames x channels samples (extra ones are cut, missing ones
    // are silence), so the length never depends on whether the samples exist yet. It gives them in 16
    // bits, as the clip holds them (to_pcm16 rounds floats).
    static Clip on_demand(std::string name, int channels, std::size_t frames, Recipe recipe,
                          int sample_rate = kSampleRate);
    // Made as it plays: the recipe gives the source of streams of `frames` frames a round.
    static Clip streamed(std::string name, int channels, std::size_t frames, StreamRecipe recipe,
                         int sample_rate = kSampleRate);

    std::size_t frames() const;
    // Seconds at pitch 1.
    double length() const { return sample_rate > 0 ? double(frames()) / double(sample_rate) : 0.0; }

    // Makes now what first need would: the samples, or a streamed clip's source. A caller on another
    // thread waits until they are made.
    void make() const;
    // Interleaved when stereo; made now if they were not yet. Empty for a streamed clip.
    const std::vector<Sample>& samples() const;
    // Sample i of samples(), within -1..1.
    float sample(std::size_t i) const { return float(samples()[i]) * kSampleScale; }
    // True once make() returns at once (always for a clip made from samples).
    bool ready() const { return !pending_ || pending_->ready.load(std::memory_order_acquire); }
    // Whether it is made on first need, and so can be had unmade again.
    bool has_recipe() const { return pending_ && (pending_->recipe || pending_->stream_recipe); }
    bool is_streamed() const { return pending_ && pending_->stream_recipe; }
    // A stream from the first frame, made now if the source was not yet; null for a clip that is not
    // streamed.
    std::unique_ptr<ClipStream> open_stream() const;
    // The same clip not made yet (same name, length and recipe); for a clip with a recipe only.
    Clip unmade() const;

private:
    struct Pending {
        std::once_flag once;
        Recipe recipe;
        StreamRecipe stream_recipe;
        std::size_t frames = 0;
        std::atomic<bool> ready{false};
    };
    // Written once, inside the recipe's call_once.
    mutable std::vector<Sample> samples_;
    mutable std::shared_ptr<const StreamSource> stream_source_;
    std::unique_ptr<Pending> pending_;
};

// A streamed clip's frames, one after another; after the last comes the first again.
class ClipStream {
public:
    virtual ~ClipStream() = default;
    // The next frame: the clip's channels' samples.
    virtual void next(Clip::Sample* frame) = 0;
};

// What a streamed clip's recipe makes once: the opener of its streams.
class StreamSource {
public:
    virtual ~StreamSource() = default;
    virtual std::unique_ptr<ClipStream> open() const = 0;
};

using ClipPtr = std::shared_ptr<const Clip>;

// A float sample as a clip holds it: within -1..1, rounded to 16 bits (NaN is silence).
Clip::Sample to_pcm16(float v);
std::vector<Clip::Sample> to_pcm16(const std::vector<float>& samples);

// Reads a small WAV file: 16-bit integer or 32-bit float PCM (rounded to 16 bits), mono or stereo, any
// sample rate. When it cannot, one log line names the file and what is wrong.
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
