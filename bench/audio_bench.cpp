// The audio thread's cost per device buffer (the time it holds the mixer's lock), the game thread's cost
// of starting a one-shot, and the synthesis of the whole clip set (made on first need, in the
// background where a sound card plays them).

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"

namespace {

// A 512-frame buffer (10.7 ms at 48 kHz) over N voices of the synthesised music and effects.
void BM_MixBuffer(benchmark::State& state) {
    services::Log log;
    core::Time time;
    audio::Mixer mixer(time, log);
    auto clips = audio::standard_clips();
    std::vector<audio::ClipPtr> shared;
    for (auto& c : clips) shared.push_back(std::make_shared<const audio::Clip>(std::move(c)));
    mixer.attach_output();  // as with a sound card: the clips are made as their voices start
    const auto voices = std::size_t(state.range(0));
    for (std::size_t i = 0; i < voices; ++i)
        mixer.start({shared[i % shared.size()], mixer.new_source_id(), 0.5f, 1.0f, 0.9f + 0.01f * float(i % 20), true, false, "/Bus"});
    constexpr std::size_t kFrames = 512;
    std::vector<float> out(kFrames * audio::Mixer::kChannels);
    for (auto _ : state) {
        mixer.mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("a buffer is 10.7 ms of sound");
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(8)->Arg(32)->Arg(64);

// A click as the game thread starts it: the play record and a voice, under the lock.
void BM_StartOneShot(benchmark::State& state) {
    services::Log log;
    core::Time time;
    audio::Mixer mixer(time, log);
    auto set = audio::standard_clips();
    auto click = std::make_shared<const audio::Clip>(std::move(set.front()));
    click->samples();
    const audio::SourceId source = mixer.new_source_id();
    std::size_t started = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mixer.start({click, source, 1.0f, 1.0f, 1.0f, false, true, "/Main Camera"}));
        if (++started % 32 == 0) {  // stay below the voice limit; the clean-up is shared by 32 starts
            mixer.stop_source(source);
            mixer.clear_plays();
        }
    }
}
BENCHMARK(BM_StartOneShot);

void BM_SynthesiseClipSet(benchmark::State& state) {
    for (auto _ : state)
        for (const audio::Clip& c : audio::standard_clips()) benchmark::DoNotOptimize(c.samples().data());
    state.SetLabel("the whole set, made once in the background with a sound card");
}
BENCHMARK(BM_SynthesiseClipSet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
