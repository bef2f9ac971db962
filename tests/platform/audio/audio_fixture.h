#pragma once
// An engine with a mixer and a scene holding one object "Speaker" with a child "All Audio Sources"
// that carries the source under test.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/source.h"
#include "support/test_engine.h"

namespace audio_testing {

// A clip of constant value: mixing it shows the gain exactly (for values that 16 bits hold exactly).
inline audio::ClipPtr flat_clip(std::string name, float value, double seconds, int rate = audio::Clip::kSampleRate) {
    return std::make_shared<const audio::Clip>(
        audio::Clip(std::move(name), 1, std::vector<float>(std::size_t(std::lround(seconds * rate)), value), rate));
}

struct AudioFixture {
    testing_support::TestEngine t;
    audio::Mixer& mixer = t.engine.add_module<audio::Mixer>(t.engine.time(), t.log);
    core::Ref<core::GameObject> holder;
    core::Ref<audio::Source> source;

    explicit AudioFixture(bool play_on_awake = false, audio::ClipPtr clip = nullptr, bool loop = false) {
        audio::register_audio_types(t.engine.registry());
        t.load([&](core::Scene& scene) {
            auto& speaker = scene.create("Speaker");
            auto& child = speaker.create_child("All Audio Sources");
            auto& s = child.add_component<audio::Source>();
            s.play_on_awake = play_on_awake;
            s.clip = clip;
            s.loop = loop;
            holder = child;
            source = s;
        });
    }

    // One mixed buffer of the left channel.
    std::vector<float> mix_left(std::size_t frames) {
        std::vector<float> out(frames * 2);
        mixer.mix(out.data(), frames);
        std::vector<float> left(frames);
        for (std::size_t i = 0; i < frames; ++i) left[i] = out[2 * i];
        return left;
    }
};

}  // namespace audio_testing
