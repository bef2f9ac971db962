// The sound hooks and the stored volume levels.

#include <gtest/gtest.h>

#include "platform/audio/clip_library.h"
#include "support/game_fixture.h"

namespace {

struct SoundScene : ::testing::Test {
    testing_support::GameFixture f;
    audio::ClipLibrary clips{f.t.log};
    void SetUp() override { clips.add_standard_clips(); }

    audio::Source& source_on(const std::string& name) {
        auto& o = f.engine().create_object(name);
        auto& s = o.add_component<audio::Source>();
        s.play_on_awake = false;
        return s;
    }
};

TEST_F(SoundScene, StoredLevelsReachFlaggedSourcesWithinAFrame) {
    struct Case {
        bool music, sound;
        float expected;
    };
    f.store.set_float("Sound", 0.4f);
    f.store.set_float("Music", 0.8f);
    for (const Case c : {Case{false, true, 0.4f}, Case{true, false, 0.8f}, Case{true, true, 0.4f}, Case{false, false, 1.0f}}) {
        auto& source = source_on("S");
        auto& pause = source.game_object().add_component<AudioPause>();
        pause.is_music = c.music;
        pause.is_sound = c.sound;
        f.t.frames(1);
        EXPECT_FLOAT_EQ(source.volume(), c.expected) << c.music << c.sound;
    }
    f.store.set_float("Sound", 0.2f);
    auto& later = source_on("Later");
    later.game_object().add_component<AudioPause>().is_sound = true;
    f.t.frames(2);
    EXPECT_FLOAT_EQ(later.volume(), 0.2f);
}

TEST_F(SoundScene, TheMenuClickStaysSilentWhenTheMenuOpenedAtLevelZero) {
    auto& source = source_on("Cam");
    auto& fx = source.game_object().add_component<playfx>();
    fx.click_sound = clips.get(audio::clips::kClick);
    f.t.frames(1);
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
    EXPECT_EQ(f.mixer->count_plays("click"), 2u);
    for (auto name : {"crash", "cry_female", "cry_male", "bus_horn"}) EXPECT_EQ(f.mixer->count_plays(name), 1u) << name;
    EXPECT_EQ(interactiveSound::instance.get(), &hooks);
}

}  // namespace
