/*
 * Plays sounds through an audio source and checks how it behaves as a component: switched off with
 * its object or a parent, copied from a template, driven by member names, or left without a clip
 * or a mixer. The mixer's record and voice count show what was started and what still runs, and
 * the engine's log shows what was refused. The fixture holds one source under a parent object; the
 * last test also builds a bare engine with no mixer.
 */
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "platform/core/engine.h"

namespace {

using audio_testing::AudioFixture;
using audio_testing::flat_clip;

std::size_t count_logged(const testing_support::TestEngine& t, std::string_view text) {
    std::size_t n = 0;
    // Counts records, not occurrences, so a message is counted once however often it holds the
    // text.
    for (const auto& r : t.sink->records())
        if (r.text.find(text) != std::string::npos) ++n;
    return n;
}

TEST(Source, SwitchingTheObjectOffSilencesItAndPlaysOnAwakeWhenBackOn) {
    AudioFixture f(/*play_on_awake=*/true, flat_clip("engine", 0.2f, 1.0), /*loop=*/true);
    ASSERT_EQ(f.mixer.count_plays("engine"), 1u) << "play on awake at load";
    f.source->play_one_shot(flat_clip("horn", 0.2f, 2.0));
    EXPECT_EQ(f.mixer.voice_count(), 2u);

    f.holder->set_active(false);  // the pause panel switches "All Audio Sources" off
    EXPECT_FALSE(f.source->is_playing());
    EXPECT_EQ(f.mixer.voice_count(), 0u) << "one-shots stop with the clip";
    f.source->play_one_shot(flat_clip("crash", 0.2f, 0.5));
    f.source->play();
    EXPECT_EQ(f.mixer.count_plays("crash"), 0u);
    EXPECT_EQ(f.mixer.voice_count(), 0u);
    // Two plays were refused, yet one message is logged.
    EXPECT_EQ(count_logged(f.t, "on an inactive source is silent"), 1u);

    f.holder->set_active(true);
    EXPECT_TRUE(f.source->is_playing());
    // Coming back on starts the clip as a new play instead of resuming the old voice, hence the
    // count of 2.
    EXPECT_EQ(f.mixer.count_plays("engine"), 2u);

    // A parent switched off silences it too.
    f.holder->parent()->set_active(false);
    EXPECT_FALSE(f.source->is_playing());
}

TEST(Source, PlayRestartsTheClipAndStopEndsEverything) {
    AudioFixture f;
    f.source->clip = flat_clip("music", 0.1f, 5.0);
    f.source->play();
    f.source->play();
    EXPECT_EQ(f.mixer.voice_count(), 1u) << "a second play replaces the first";
    f.source->play_one_shot(flat_clip("tick", 0.1f, 5.0));
    f.source->stop();
    EXPECT_FALSE(f.source->is_playing());
    EXPECT_EQ(f.mixer.voice_count(), 0u);
    // A replaced play stays on the record even though its voice is gone.
    EXPECT_EQ(f.mixer.count_plays("music"), 2u);
}

TEST(Source, CopiesFromATemplatePlayOnTheirOwn) {
    AudioFixture f;
    auto& tmpl = f.t.engine.templates().create("Car");
    auto& s = tmpl.add_component<audio::Source>();
    s.clip = flat_clip("siren", 0.1f, 2.0);
    s.loop = true;
    auto& a = f.t.engine.instantiate(tmpl);
    auto& b = f.t.engine.instantiate(tmpl);
    // No play() is called: copies of a source play on awake by default, while the template itself
    // stays silent.
    EXPECT_EQ(f.mixer.count_plays("siren"), 2u);
    EXPECT_EQ(f.mixer.voice_count(), 2u);
    a.get_component<audio::Source>()->stop();
    EXPECT_FALSE(a.get_component<audio::Source>()->is_playing());
    EXPECT_TRUE(b.get_component<audio::Source>()->is_playing());
    EXPECT_EQ(f.mixer.plays()[1].source, a.path());
}

TEST(Source, RegisteredFieldsAndMethodsWorkByName) {
    AudioFixture f;
    f.source->clip = flat_clip("click", 0.1f, 1.0);
    f.source->set_volume(0.4f);
    f.source->set_pitch(1.5f);
    const core::TypeInfo* type = f.t.engine.registry().find("AudioSource");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(core::to_text(type->find_field("clip")->get(*f.source)), "click");
    EXPECT_EQ(core::to_text(type->find_field("volume")->get(*f.source)), "0.4");
    EXPECT_EQ(core::to_text(type->find_field("pitch")->get(*f.source)), "1.5");
    EXPECT_EQ(core::to_text(type->find_field("loop")->get(*f.source)), "false");

    type->find_method("play")->call(*f.source, {});
    EXPECT_TRUE(f.source->is_playing());
    ASSERT_EQ(f.mixer.plays().size(), 1u);
    EXPECT_FLOAT_EQ(f.mixer.plays()[0].pitch, 1.5f);
    type->find_method("stop")->call(*f.source, {});
    EXPECT_FALSE(f.source->is_playing());

    // An empty value clears the clip, leaving a null pointer.
    EXPECT_TRUE(type->find_field("clip")->set(*f.source, core::Value()));
    EXPECT_EQ(f.source->clip, nullptr);
}

TEST(Source, MissingClipOrMixerIsSaidOnceAndNothingPlays) {
    AudioFixture f;
    f.source->play();
    f.source->play_one_shot(nullptr);
    EXPECT_EQ(f.mixer.plays().size(), 0u);
    EXPECT_EQ(count_logged(f.t, "/Speaker/All Audio Sources: play with no clip"), 1u);
    // This text also matches the record counted above, so a total of 1 shows that the null
    // one-shot added no message of its own.
    EXPECT_EQ(count_logged(f.t, "with no clip"), 1u);

    testing_support::TestEngine bare;
    core::Ref<audio::Source> lone;
    bare.load([&](core::Scene& scene) { lone = scene.create("Radio").add_component<audio::Source>(); });
    lone->clip = flat_clip("news", 0.1f, 1.0);
    lone->play();
    lone->play();
    EXPECT_FALSE(lone->is_playing());
    // Both plays failed for the same reason, and it is logged once.
    EXPECT_EQ(count_logged(bare, "audio: /Radio: play with no mixer in the engine"), 1u);
}

}  // namespace
