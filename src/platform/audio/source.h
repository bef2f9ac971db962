#pragma once
// A sound source on an object: one clip it plays (and may loop), at a volume within 0..1 and a pitch,
// plus one-shots that overlap whatever it is playing. A source whose object is inactive is silent: going
// inactive stops everything it plays, and plays asked of it then are dropped (the pause panels switch
// the bus's "All Audio Sources" off for exactly that). With play_on_awake it starts its clip each time it
// becomes active. Volume and pitch changes reach its playing voices, one-shots included, at once.

#include <string_view>

#include "platform/audio/clip.h"
#include "platform/audio/mixer.h"
#include "platform/core/component.h"

namespace audio {

class Source : public core::Component {
public:
    ClipPtr clip;
    bool loop = false;
    bool play_on_awake = true;

    float volume() const { return volume_; }
    void set_volume(float volume);  // kept within 0..1; not-a-number is 0
    float pitch() const { return pitch_; }
    void set_pitch(float pitch);    // kept within 0..Mixer::kMaxPitch; 0 holds the clip silent
    // Effects unless told otherwise; a change reaches the voices already playing.
    Channel channel() const { return channel_; }
    void set_channel(Channel channel);

    // Plays the clip from its start, replacing what play() started before.
    void play();
    // Stops the clip and every one-shot of this source.
    void stop();
    void pause();
    void unpause();
    // Whether the clip started by play() is sounding (not paused, not over).
    bool is_playing() const;
    // Plays `clip` once at volume x volume_scale, overlapping everything else.
    void play_one_shot(const ClipPtr& one_shot, float volume_scale = 1.0f);

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

private:
    friend void register_audio_types(core::Registry& registry);

    // What the source is doing now; a copy from a template starts with none of it.
    struct Playback {
        SourceId id = 0;
        VoiceId voice = 0;
        bool warned_inactive = false, warned_no_clip = false, warned_no_mixer = false;
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) { return *this; }
    };

    // The mixer when this source may sound now; otherwise null, said once per source.
    Mixer* mixer_for(std::string_view action);
    SourceId id(Mixer& mixer);
    Mixer* mixer_if_played() const;
    void sync();

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    Channel channel_ = Channel::Effects;
    Playback playback_;
};

// Registers AudioSource: fields clip (by name), volume, pitch, loop, play_on_awake; methods play, stop,
// pause, unpause.
void register_audio_types(core::Registry& registry);

}  // namespace audio
