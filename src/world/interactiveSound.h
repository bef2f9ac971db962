#pragma once
// The scene's named sound hooks: button click, crash, two cries, the bus voice. Each plays its clip once
// on the object's own source, over whatever that source is playing.

#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/component.h"

namespace audio {
class Source;
}

class interactiveSound : public core::Component {
public:
    static inline core::Ref<interactiveSound> instance;

    audio::ClipPtr Click_sound, crash_sound, female_sound, male_sound;
    std::vector<audio::ClipPtr> buses_sound;
    core::Ref<audio::Source> adsource;

    void on_enable() override { instance = core::Ref<interactiveSound>(this); }
    void start() override;

    void Click() { play(Click_sound); }
    void crash_play() { play(crash_sound); }
    void play_female() { play(female_sound); }
    void play_male() { play(male_sound); }
    void play_buses();

    static void reset_statics() { instance.reset(); }

private:
    void play(const audio::ClipPtr& clip);
};

// The menu screens' click, played when a button sends "Click" to the main camera's object.
class playfx : public core::Component {
public:
    static inline core::Ref<playfx> instance;

    audio::ClipPtr click_sound;
    core::Ref<audio::Source> audio_source;

    void on_enable() override { instance = core::Ref<playfx>(this); }
    void start() override;
    void Click();

    static void reset_statics() { instance.reset(); }
};

// Puts its source on the music or the effects channel, whose levels follow the stored "Music" and
// "Sound" every frame (VolumeLevels); with both flags the effects channel wins, with neither the source
// stays where it is. Every source is on the effects channel unless a builder or this says otherwise.
class AudioPause : public core::Component {
public:
    bool is_music = false;
    bool is_sound = false;
    core::Ref<audio::Source> audio_source;

    void on_enable() override;
    void start() override;
    void update() override { apply(); }

private:
    void apply();
};
