// The sound hooks and the stored volume levels.

#include <gtest/gtest.h>

#include "platform/audio/clip_library.h"
#include "support/game_fixture.h"

namespace {

// Fixture for the sound tests. The clip library is built on the log inside `f`, so `f` has to stay
// declared above `clips`.
struct SoundScene : ::testing::Test {
    testing_support::GameFixture f;
    audio::ClipLibrary clips{f.t.log};
    void SetUp() override { clips.add_standard_clips(); }

    // Playing on awake is turned off so that the plays a test counts come from its own calls, not
    // from the source starting up.
    audio::Source& source_on(const std::string& name) {
        auto& o = f.engine().create_object(name);
        auto& s = o.add_component<audio::Source>();
        s.play_on_awake = false;
        return s;
    }
};

// What a voice of the source is heard at: its own volume times its channel's level now.
float heard(const audio::Mixer& mixer, const audio::Source& source) {
    // With a source at 0.5 and its channel at 0.2, for example, this gives 0.1.
    return source.volume() * mixer.channel_volume(source.channel());
}

TEST_F(SoundScene, StoredLevelsReachEverySourceOfTheirChannelWithinAFrame) {
    struct Case {
        const char* what;
        bool music, sound;
        audio::Channel channel;
        float heard;
    };
    const Case cases[] = {
        {"an effect", false, true, audio::Channel::Effects, 0.4f},
        {"music", true, false, audio::Channel::Music, 0.8f},
        {"both flags: the effects level wins", true, true, audio::Channel::Effects, 0.4f},
        {"neither flag: an effect, as every source is", false, false, audio::Channel::Effects, 0.4f},
    };
    f.store.set_float("Sound", 0.4f);
    f.store.set_float("Music", 0.8f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& source = source_on("S");
        // At full volume of its own, what is heard equals the channel's level, so 0.4 or 0.8 shows
        // directly which stored value was applied.
        source.set_volume(1.0f);
        auto& pause = source.game_object().add_component<AudioPause>();
        pause.is_music = c.music;
        pause.is_sound = c.sound;
        // The flags are set after the component is added, so the channel has to follow from them
        // by the end of this one frame.
        f.t.frames(1);
        EXPECT_EQ(source.channel(), c.channel);
        EXPECT_FLOAT_EQ(heard(*f.mixer, source), c.heard);
    }

    // A source playing on its own volume (an engine) is scaled, not overwritten; a new level is heard by
    // the voices already playing from the next frame on, and a raised full bar (1.2) is heard as 1.
    auto& engine = source_on("Engine");
    engine.clip = clips.get(audio::clips::kEngineLoop);
    engine.loop = true;
    engine.set_volume(0.5f);
    engine.play();
    // This source has no AudioPause, so it tests the channel a source has by default: 0.5 x 0.2 =
    // 0.1, whereas the music level, still 0.8, would give 0.4.
    f.store.set_float("Sound", 0.2f);
    f.t.frames(1);
    EXPECT_FLOAT_EQ(engine.volume(), 0.5f);
    EXPECT_FLOAT_EQ(heard(*f.mixer, engine), 0.1f);
    f.store.set_float("Sound", 1.2f);
    f.t.frames(1);
    EXPECT_FLOAT_EQ(f.mixer->channel_volume(audio::Channel::Effects), 1.0f);
}

TEST_F(SoundScene, NothingIsHeardBeforeTheLevelsAreFirstStored) {
    auto& hooks = source_on("Hooks").game_object().add_component<interactiveSound>();
    hooks.Click_sound = clips.get(audio::clips::kClick);
    f.t.frames(1);
    hooks.Click();
    ASSERT_NE(f.mixer->last_play("click"), nullptr);
    // The click is still recorded as a play; it is silent because its channel stands at 0, not
    // because the hook skipped it.
    EXPECT_EQ(f.mixer->last_play("click")->channel_volume, 0.0f);
    f.store.set_float("Sound", 0.6f);
    f.t.frames(1);
    hooks.Click();
    EXPECT_FLOAT_EQ(f.mixer->last_play("click")->channel_volume, 0.6f);
}

TEST_F(SoundScene, TheMenuClickStaysSilentWhenTheMenuOpenedAtLevelZero) {
    auto& source = source_on("Cam");
    auto& fx = source.game_object().add_component<playfx>();
    fx.click_sound = clips.get(audio::clips::kClick);
    f.t.frames(1);
    // This static gates the click itself: at 0 no play is recorded at all, even with the stored
    // level at 1. Only the static changes before the second click, so the count of 1 is due to it.
    GameManager1::sound_value = 0;
    f.store.set_float("Sound", 1.0f);  // raised later in the same visit
    source.game_object().send_message("Click", {}, core::Receiver::NotRequired);
    EXPECT_EQ(f.mixer->count_plays("click"), 0u);
    GameManager1::sound_value = 1;
    fx.Click();
    EXPECT_EQ(f.mixer->count_plays("click"), 1u);
}

TEST_F(SoundScene, EachHookPlaysItsClipOnceOverWhatIsPlaying) {
    auto& source = source_on("Hooks");
    auto& hooks = source.game_object().add_component<interactiveSound>();
    hooks.Click_sound = clips.get(audio::clips::kClick);
    hooks.crash_sound = clips.get(audio::clips::kCrash);
    hooks.female_sound = clips.get(audio::clips::kCryFemale);
    hooks.male_sound = clips.get(audio::clips::kCryMale);
    // The list is indexed by `player_no`: 0 meets the null entry and 1 the horn, so two calls of
    // `play_buses` add up to one horn.
    hooks.buses_sound = {nullptr, clips.get(audio::clips::kBusHorn)};
    f.t.frames(1);
    hooks.Click();
    hooks.Click();
    hooks.crash_play();
    hooks.play_female();
    hooks.play_male();
    GameManager1::player_no = 0;  // an empty entry plays nothing
    hooks.play_buses();
    GameManager1::player_no = 1;
    hooks.play_buses();
    // Both clicks came within the same frame, and each counts as a play of its own.
    EXPECT_EQ(f.mixer->count_plays("click"), 2u);
    for (auto name : {"crash", "cry_female", "cry_male", "bus_horn"}) EXPECT_EQ(f.mixer->count_plays(name), 1u) << name;
    EXPECT_EQ(interactiveSound::instance.get(), &hooks);
}

}  // namespace
