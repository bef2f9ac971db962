/*
 * Plays short clips through a mixer and checks what it shows: the record of plays, the count of
 * live voices and the mixed samples. Without an output attached, voices run down on the engine's
 * unscaled time, which the tests move with run_for(). Once attach_output() has been called, the
 * tests act as the sound card and pull frames with mix() or mix_left(), and the voices move on by
 * the frames pulled. Flat clips hold one constant value, so the expected mix is plain arithmetic
 * at whatever frame is read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

#include "audio_fixture.h"

namespace {

using audio_testing::AudioFixture;
using audio_testing::flat_clip;

TEST(Mixer, OverlappingOneShotsAreAllRecordedAndAllHeard) {
    AudioFixture f;
    auto tick = flat_clip("tick", 0.125f, 0.5);
    auto bed = flat_clip("bed", 0.25f, 0.5);
    f.source->clip = bed;
    f.source->play();
    for (int i = 0; i < 3; ++i) f.source->play_one_shot(tick);

    const auto& plays = f.mixer.plays();
    ASSERT_EQ(plays.size(), 4u);
    EXPECT_EQ(f.mixer.count_plays("tick"), 3u);
    for (std::size_t i = 1; i < plays.size(); ++i) {
        EXPECT_TRUE(plays[i].one_shot);
        EXPECT_EQ(plays[i].frame, plays[0].frame);
        EXPECT_EQ(plays[i].source, "/Speaker/All Audio Sources");
    }
    EXPECT_FALSE(plays[0].one_shot);
    EXPECT_EQ(f.mixer.voice_count(), 4u);

    f.mixer.attach_output();
    // All four voices began before the output came and are still heard: 0.25 + 3 * 0.125 = 0.625,
    // low enough not to be held at 1.
    for (float v : f.mix_left(256)) EXPECT_NEAR(v, 0.25f + 3 * 0.125f, 1e-6f);
    EXPECT_TRUE(f.source->is_playing());
}

TEST(Mixer, VolumesOutsideZeroToOneAreClamped) {
    // The source's volume is clamped by itself, and the voice's is that volume times the scale,
    // clamped again: 0.5 * 3 = 1.5 gives 1, and 0.5 * -1 gives 0. NaN must come out as 0 and needs
    // care, since it compares false with both limits.
    struct Case {
        float volume, scale;
        float expected_source_volume, expected_voice_volume;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0.4f, 1.0f, 0.4f, 0.4f},  {-0.5f, 1.0f, 0.0f, 0.0f}, {1.7f, 1.0f, 1.0f, 1.0f},
        {nan, 1.0f, 0.0f, 0.0f},   {0.5f, 3.0f, 0.5f, 1.0f},  {0.5f, -1.0f, 0.5f, 0.0f},
        {0.5f, 0.5f, 0.5f, 0.25f}, {0.5f, nan, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " scale " << c.scale);
        AudioFixture f;
        f.source->set_volume(c.volume);
        EXPECT_EQ(f.source->volume(), c.expected_source_volume);
        f.source->play_one_shot(flat_clip("tone", 0.5f, 0.1), c.scale);
        ASSERT_EQ(f.mixer.plays().size(), 1u);
        EXPECT_FLOAT_EQ(f.mixer.plays()[0].volume, c.expected_voice_volume);
        f.mixer.attach_output();
        EXPECT_NEAR(f.mix_left(16)[8], 0.5f * c.expected_voice_volume, 1e-6f);
    }
}

TEST(Mixer, OutputStaysWithinOneWhenVoicesPileUp) {
    AudioFixture f;
    auto loud = flat_clip("loud", 0.9f, 0.2);
    for (int i = 0; i < 5; ++i) f.source->play_one_shot(loud);
    f.mixer.attach_output();
    std::vector<float> out(128 * 2);
    f.mixer.mix(out.data(), 128);
    // Five voices of 0.9 add up to 4.5, so the sum must be held at exactly 1. Both sides of the
    // interleaved buffer are checked here, where mix_left() gives one.
    for (float v : out) EXPECT_EQ(v, 1.0f);
}

TEST(Mixer, VolumeAndPitchChangesReachPlayingVoicesAtOnce) {
    AudioFixture f;
    f.source->play_one_shot(flat_clip("tone", 0.5f, 1.0));
    f.mixer.attach_output();
    EXPECT_NEAR(f.mix_left(8)[4], 0.5f, 1e-6f);
    f.source->set_volume(0.5f);
    EXPECT_NEAR(f.mix_left(8)[4], 0.25f, 1e-6f);
    f.source->set_pitch(0.0f);  // held, and silent rather than a constant offset
    EXPECT_EQ(f.mix_left(8)[4], 0.0f);
    // The voice is silent yet still counted, as pitch 0 holds it at its place instead of ending
    // it.
    EXPECT_EQ(f.mixer.voice_count(), 1u);
}

TEST(Mixer, EachChannelsLevelScalesItsVoicesAtOnceAndIsRecordedWithEachPlay) {
    AudioFixture f;
    f.mixer.set_channel_volume(audio::Channel::Effects, 0.5f);
    f.mixer.set_channel_volume(audio::Channel::Music, 0.25f);
    f.source->play_one_shot(flat_clip("effect", 0.5f, 1.0));
    f.mixer.attach_output();
    EXPECT_NEAR(f.mix_left(8)[4], 0.25f, 1e-6f);
    // Moving the source moves its playing voice; each play records the level it started under.
    f.source->set_channel(audio::Channel::Music);
    // The sample, the source's volume and the channel's level multiply: 0.5 * 1 * 0.25 = 0.125,
    // where Effects gave 0.5 * 1 * 0.5 = 0.25.
    EXPECT_NEAR(f.mix_left(8)[4], 0.125f, 1e-6f);
    f.source->play_one_shot(flat_clip("tune", 0.5f, 1.0));
    ASSERT_EQ(f.mixer.plays().size(), 2u);
    EXPECT_EQ(f.mixer.plays()[0].channel, audio::Channel::Effects);
    EXPECT_EQ(f.mixer.plays()[0].channel_volume, 0.5f);
    EXPECT_EQ(f.mixer.plays()[1].channel, audio::Channel::Music);
    EXPECT_EQ(f.mixer.plays()[1].channel_volume, 0.25f);
    EXPECT_EQ(f.mixer.plays()[1].volume, 1.0f) << "the source's own volume is recorded apart";
    f.mixer.set_channel_volume(audio::Channel::Music, std::numeric_limits<float>::quiet_NaN());
    // A level that is not a number silences both voices now on the channel, and a level above 1 is
    // held at 1.
    EXPECT_EQ(f.mix_left(8)[4], 0.0f);
    f.mixer.set_channel_volume(audio::Channel::Music, 3.0f);
    EXPECT_EQ(f.mixer.channel_volume(audio::Channel::Music), 1.0f);
}

TEST(Mixer, HeadlessVoicesEndAfterTheirLengthOverPitchOfRealTime) {
    struct Case {
        double clip_seconds;
        float pitch;
        int clip_rate;
        // Clip length over pitch: 0.5 s at pitch 2 ends after 0.25 s.
        double ends_after;
    };
    const Case cases[] = {
        {0.5, 1.0f, 48000, 0.5},
        {0.5, 2.0f, 48000, 0.25},
        {0.5, 0.5f, 48000, 1.0},
        {0.5, 1.0f, 24000, 0.5},  // a clip at its own rate lasts as long, at any device rate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clip_seconds << " s clip at pitch " << c.pitch << ", " << c.clip_rate << " Hz");
        AudioFixture f;
        f.source->clip = flat_clip("tone", 0.5f, c.clip_seconds, c.clip_rate);
        f.source->set_pitch(c.pitch);
        f.source->play();
        const double began = f.t.engine.time().unscaled_time();
        // The end is bracketed from both sides: for 0.25 s the voice must live at 0.20 and be gone
        // at 0.30. The 0.05 s margins leave room for the 0.01 s frames and float rounding.
        f.t.run_for(float(c.ends_after - 0.05), 0.01f);
        EXPECT_TRUE(f.source->is_playing()) << "at " << f.t.engine.time().unscaled_time() - began;
        f.t.run_for(0.1f, 0.01f);
        EXPECT_FALSE(f.source->is_playing()) << "at " << f.t.engine.time().unscaled_time() - began;
        EXPECT_EQ(f.mixer.voice_count(), 0u);
    }
}

// A clip made on first need: headless plays time it by its length alone and never make it; with a
// sound card its samples are made as its voice starts, and a voice started before the card came plays
// its unmade clip as silence.
TEST(Mixer, MakesOnDemandClipsOnlyForASoundCard) {
    auto made = std::make_shared<std::atomic<int>>(0);
    auto on_demand = [&](std::string name) {
        return std::make_shared<const audio::Clip>(audio::Clip::on_demand(std::move(name), 1, 4800, [made] {
            ++*made;
            return std::vector<audio::Clip::Sample>(4800, audio::to_pcm16(0.25f));
        }));
    };
    AudioFixture f;
    auto early = on_demand("early");
    f.source->play_one_shot(early);
    f.t.run_for(0.05f, 0.01f);
    EXPECT_EQ(f.mixer.voice_count(), 1u);
    f.t.run_for(0.1f, 0.01f);
    EXPECT_EQ(f.mixer.voice_count(), 0u) << "a headless voice ends after the clip's length";
    EXPECT_EQ(*made, 0);

    f.source->play_one_shot(early);
    f.mixer.attach_output();
    // Attaching the output does not make a clip whose voice is already running; silence is mixed
    // in its place.
    for (float v : f.mix_left(64)) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(*made, 0);

    auto late = on_demand("late");
    // With no clip maker set, play_one_shot() makes the clip before it returns, so one make is
    // counted; the older silent voice adds 0 to the mix.
    f.source->play_one_shot(late);
    EXPECT_TRUE(late->ready());
    EXPECT_EQ(*made, 1);
    for (float v : f.mix_left(64)) EXPECT_NEAR(v, 0.25f, 1e-6f);

    // With a clip maker the game thread does not wait: the voice is silent until the clip is made.
    f.source->stop();
    std::vector<audio::ClipPtr> handed;
    // This maker just notes what it is given, so the clip stays unmade until samples() is called
    // below; the voice then sounds without being started again.
    f.mixer.set_clip_maker([&](const audio::ClipPtr& c) { handed.push_back(c); });
    auto later = on_demand("later");
    f.source->play_one_shot(later);
    EXPECT_FALSE(later->ready());
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], later);
    for (float v : f.mix_left(64)) EXPECT_EQ(v, 0.0f);
    later->samples();
    for (float v : f.mix_left(64)) EXPECT_NEAR(v, 0.25f, 1e-6f);
    f.source->play_one_shot(later);
    EXPECT_EQ(handed.size(), 1u) << "a made clip is not handed over again";
}

// A streamed clip's voice reads a stream of its own, frame after frame and round and round; one that
// moved on in silence before the clip was made picks up where it has got to, and one that does not loop
// ends with the clip.
TEST(Mixer, StreamedClipsPlayFromAStreamOfTheirOwn) {
    // Frame i holds i % 100 * 64 on the left and its negative on the right, so a mixed value tells
    // which frame of the round it came from; the peak, 99 * 64 = 6336, fits 16 bits. Each open()
    // starts a new count at 0.
    struct Ramp final : audio::StreamSource {
        struct Stream final : audio::ClipStream {
            int i = 0;
            void next(audio::Clip::Sample* frame) override {
                frame[0] = audio::Clip::Sample(i % 100 * 64);
                frame[1] = audio::Clip::Sample(-(i % 100) * 64);
                ++i;
            }
        };
        std::unique_ptr<audio::ClipStream> open() const override { return std::make_unique<Stream>(); }
    };
    auto ramp = [] {
        return std::make_shared<const audio::Clip>(
            audio::Clip::streamed("ramp", 2, 100, [] { return std::make_shared<const Ramp>(); }));
    };
    auto left_at = [](std::size_t frame) { return float(frame % 100 * 64) * audio::Clip::kSampleScale; };
    AudioFixture f;
    f.mixer.attach_output();
    // A maker that does nothing keeps the clip unmade while its voice runs, until make() below.
    f.mixer.set_clip_maker([](const audio::ClipPtr&) {});

    auto late = ramp();
    // After the source id come three numbers, the last of them the pitch, then the loop flag;
    // pitch and loop are what the later starts vary.
    const audio::VoiceId looped = f.mixer.start({late, f.mixer.new_source_id(), 1, 1, 1, true, false, "/Speaker"});
    for (float v : f.mix_left(130)) EXPECT_EQ(v, 0.0f);
    late->make();
    std::vector<float> left = f.mix_left(200);
    // The 130 silent frames still moved the voice on, so the first sounded frame is 130 % 100 =
    // 30, with a left value of 30 * 64 = 1920 before scaling.
    for (std::size_t i = 0; i < left.size(); ++i) ASSERT_EQ(left[i], left_at(130 + i)) << i;
    f.mixer.stop(looped);

    const audio::VoiceId fast = f.mixer.start({late, f.mixer.new_source_id(), 1, 1, 2, true, false, "/Speaker"});
    left = f.mix_left(120);
    // Pitch 2 takes every other frame and wraps at the clip's end: output 60 is frame 120, the
    // same as frame 20.
    for (std::size_t i = 0; i < left.size(); ++i) ASSERT_EQ(left[i], left_at(2 * i)) << "at pitch 2, " << i;
    f.mixer.stop(fast);

    const audio::VoiceId once = f.mixer.start({late, f.mixer.new_source_id(), 1, 1, 1, false, false, "/Speaker"});
    left = f.mix_left(150);
    // Without looping, the 100 frames are followed by silence within the same mix, and the voice
    // is gone afterwards.
    for (std::size_t i = 0; i < left.size(); ++i) ASSERT_EQ(left[i], i < 100 ? left_at(i) : 0.0f) << i;
    EXPECT_FALSE(f.mixer.is_live(once));
}

TEST(Mixer, LoopsPlayOnAndRealTimeRunsWhilePaused) {
    AudioFixture f;
    f.source->clip = flat_clip("hum", 0.3f, 0.2);
    f.source->loop = true;
    f.source->play();
    f.t.run_for(1.0f);
    EXPECT_TRUE(f.source->is_playing());

    // A one-shot at time scale 0 (a pause panel's click) still ends in real time.
    ASSERT_TRUE(f.t.engine.time().set_time_scale(0.0f));
    f.source->play_one_shot(flat_clip("click", 0.3f, 0.1));
    EXPECT_EQ(f.mixer.voice_count(), 2u);
    f.t.run_for(0.2f);
    EXPECT_EQ(f.mixer.voice_count(), 1u);
}

TEST(Mixer, PauseHoldsThePlaceAndUnpauseGoesOnFromIt) {
    AudioFixture f;
    f.source->clip = flat_clip("line", 0.3f, 0.5);
    f.source->play();
    f.t.run_for(0.3f, 0.01f);
    f.source->pause();
    EXPECT_FALSE(f.source->is_playing());
    f.t.run_for(1.0f, 0.01f);
    f.source->unpause();
    EXPECT_TRUE(f.source->is_playing());
    f.t.run_for(0.15f, 0.01f);
    EXPECT_TRUE(f.source->is_playing());
    // Played time is now 0.3 + 0.15 + 0.1 = 0.55 s, just past the 0.5 s clip. Had the pause
    // counted, the clip would have ended before unpausing; had unpausing started afresh, it would
    // still be playing at 0.25 s.
    f.t.run_for(0.1f, 0.01f);
    EXPECT_FALSE(f.source->is_playing());
}

TEST(Mixer, WhenEveryVoiceIsBusyTheOldestOneShotMakesRoom) {
    AudioFixture f;
    f.source->clip = flat_clip("hum", 0.01f, 1.0);
    f.source->loop = true;
    f.source->play();
    auto tick = flat_clip("tick", 0.01f, 1.0);
    const std::size_t total = audio::Mixer::kMaxVoices + 6;
    // No time passes, so no voice ends by itself: with the loop taking one place, the last 7 plays
    // each push out a one-shot. They are recorded all the same, and the warning comes once for the
    // lot.
    for (std::size_t i = 0; i < total; ++i) f.source->play_one_shot(tick);
    EXPECT_EQ(f.mixer.voice_count(), audio::Mixer::kMaxVoices);
    EXPECT_EQ(f.mixer.plays().size(), total + 1);
    EXPECT_TRUE(f.source->is_playing()) << "the loop was cut before the one-shots";
    std::size_t warnings = 0;
    for (const auto& r : f.t.sink->records())
        if (r.text.find("voices are busy") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1u);
}

TEST(Mixer, PlaysFromTheGameThreadWhileTheDeviceMixes) {
    AudioFixture f;
    f.mixer.attach_output();
    auto tick = flat_clip("tick", 0.25f, 0.002);
    std::atomic<bool> done{false};
    std::atomic<bool> out_of_range{false};
    // This thread stands in for the sound card and mixes while the game thread starts, stops and
    // rescales voices, so the mixer has to keep the two from disturbing each other.
    std::thread device([&] {
        std::vector<float> out(64 * 2);
        while (!done) {
            f.mixer.mix(out.data(), 64);
            for (float v : out)
                if (v < -1.0f || v > 1.0f) out_of_range = true;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        f.source->play_one_shot(tick);
        if (i % 7 == 0) f.source->stop();
        f.source->set_volume(float(i % 10) / 10.0f);
    }
    // The flag must be set before join(), or the device loop would never end.
    done = true;
    device.join();
    EXPECT_FALSE(out_of_range);
    // Stopping a voice does not take its play off the record.
    EXPECT_EQ(f.mixer.count_plays("tick"), 2000u);
}

}  // namespace
