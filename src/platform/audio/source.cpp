/*
 * Turns calls on a component into calls on the engine's mixer, keeping only the settings and two
 * handles: an id shared by all its voices and the voice play() last started. Starting a sound goes
 * through mixer_for, which refuses and logs when the source is inactive or no mixer exists. Later
 * changes go through mixer_if_played, which gives null until a first play has drawn an id, so
 * settings made earlier are just stored and handed over when a voice starts.
 */
#include "platform/audio/source.h"

#include "platform/core/engine.h"

namespace audio {

using services::cat;

void Source::set_volume(float volume) {
    // Clamped before the comparison, so 1.5 on a source already at 1 returns early, and
    // not-a-number, which equals nothing, becomes a comparable 0.
    volume = Mixer::clamp_volume(volume);
    if (volume == volume_) return;
    volume_ = volume;
    sync();
}

void Source::set_pitch(float pitch) {
    pitch = Mixer::clamp_pitch(pitch);
    if (pitch == pitch_) return;
    pitch_ = pitch;
    sync();
}

void Source::set_channel(Channel channel) {
    if (channel == channel_) return;
    channel_ = channel;
    if (Mixer* m = mixer_if_played()) m->set_source_channel(playback_.id, channel_);
}

// A source that never played has no voices and may not even be on an object yet.
Mixer* Source::mixer_if_played() const { return playback_.id ? engine().find_service<Mixer>() : nullptr; }

void Source::sync() {
    if (Mixer* m = mixer_if_played()) m->set_source_params(playback_.id, volume_, pitch_);
}

Mixer* Source::mixer_for(std::string_view action) {
    const core::GameObject& o = game_object();
    if (!enabled() || !o.active_in_hierarchy()) {
        if (!playback_.warned_inactive)
            engine().log().warning(cat("audio: ", o.path(), ": ", action, " on an inactive source is silent"));
        playback_.warned_inactive = true;
        return nullptr;
    }
    Mixer* m = engine().find_service<Mixer>();
    if (!m && !playback_.warned_no_mixer)
        engine().log().error(cat("audio: ", o.path(), ": ", action, " with no mixer in the engine"));
    // Cleared when a mixer is found, so losing it later is logged again; the inactive and no-clip
    // flags stay set once raised.
    playback_.warned_no_mixer = !m;
    return m;
}

SourceId Source::id(Mixer& mixer) {
    if (!playback_.id) playback_.id = mixer.new_source_id();
    return playback_.id;
}

void Source::play() {
    Mixer* m = mixer_for("play");
    if (!m) return;
    if (!clip) {
        if (!playback_.warned_no_clip)
            engine().log().warning(cat("audio: ", game_object().path(), ": play with no clip"));
        playback_.warned_no_clip = true;
        return;
    }
    // Stops by voice, not by source, so one-shots still sounding carry on.
    m->stop(playback_.voice);
    playback_.voice = m->start({clip, id(*m), volume_, 1.0f, pitch_, loop, false, game_object().path(), channel_});
}

void Source::play_one_shot(const ClipPtr& one_shot, float volume_scale) {
    Mixer* m = mixer_for("play_one_shot");
    if (!m) return;
    if (!one_shot) {
        if (!playback_.warned_no_clip)
            engine().log().warning(cat("audio: ", game_object().path(), ": play_one_shot with no clip"));
        // Shared with play(): whichever is first called without a clip logs the only warning.
        playback_.warned_no_clip = true;
        return;
    }
    // The voice id is dropped, so pause() and is_playing() don't cover one-shots; stop() and the
    // setters reach them through the source id.
    m->start({one_shot, id(*m), volume_, volume_scale, pitch_, false, true, game_object().path(), channel_});
}

void Source::stop() {
    if (Mixer* m = mixer_if_played()) m->stop_source(playback_.id);
    playback_.voice = 0;
}

void Source::pause() {
    if (Mixer* m = mixer_if_played()) m->set_paused(playback_.voice, true);
}

void Source::unpause() {
    if (Mixer* m = mixer_if_played()) m->set_paused(playback_.voice, false);
}

bool Source::is_playing() const {
    const Mixer* m = mixer_if_played();
    // The voice id stays set after a clip ends by itself, so the mixer must be asked whether it is
    // still live.
    return m && playback_.voice && m->is_live(playback_.voice) && !m->is_paused(playback_.voice);
}

void Source::on_enable() {
    // Checking the clip here keeps a source without one from logging a warning each time it is
    // enabled.
    if (play_on_awake && clip) play();
}

void Source::on_disable() { stop(); }

void Source::on_destroy() { stop(); }

void register_audio_types(core::Registry& r) {
    r.add<Source>("AudioSource")
        .field("clip", &Source::clip)
        .field("volume", &Source::volume_)
        .field("pitch", &Source::pitch_)
        .field("loop", &Source::loop)
        .field("play_on_awake", &Source::play_on_awake)
        .method("play", &Source::play)
        .method("stop", &Source::stop)
        .method("pause", &Source::pause)
        .method("unpause", &Source::unpause);
}

}  // namespace audio
