#pragma once
// The mixer: the live voices of every source, mixed into interleaved float stereo on request, and the
// record of every play (or of the newest, with a limit).
//
// Threads. Sources start, stop and adjust voices from the game thread; the desktop front-end calls mix()
// from the audio device's callback thread. Both sides take one small lock: the game thread holds it only
// to change a voice (constant time), the audio thread only while it mixes one buffer. The play record is
// the game thread's alone.
//
// Headless (no output attached, the default) nobody calls mix(): end_frame() moves the voices on by the
// frame's real time instead, so clips end and is_playing answers the same as with a device, and every
// run is deterministic for a given time step. Only the clips' lengths count then: no clip made on first
// need is made for a headless play; with an output attached, start() makes it, or hands it to the
// clip maker when there is one (its voice is silent until it is made).
//
// Front-end: open the device as 48 kHz float stereo (or call set_output_rate with what it gave), call
// attach_output() before unpausing it, and close it before the engine goes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/engine.h"

namespace audio {

using VoiceId = std::uint64_t;   // 0 is no voice
using SourceId = std::uint64_t;  // 0 is no source

// Every voice plays on one of two channels, each with its own level: the player's effects and music
// volumes. A voice is heard at its own volume times its channel's level.
enum class Channel { Effects, Music };

// One play as heard: when, what, how loud and how high, and from which object.
struct PlayRecord {
    double time = 0;          // unscaled seconds since the engine started
    std::int64_t frame = 0;   // the engine's frame count
    std::string clip;
    float volume = 0;         // the voice's volume when it started, within 0..1
    float pitch = 1;
    bool loop = false;
    bool one_shot = false;
    std::string source;       // the source's object path
    Channel channel = Channel::Effects;
    float channel_volume = 1; // the channel's level when it started; heard at volume x channel_volume
};

struct VoiceStart {
    ClipPtr clip;
    SourceId source = 0;
    float volume = 1;         // the source's volume; clamped 0..1
    float scale = 1;          // a one-shot's volume scale; the voice plays at volume x scale, clamped 0..1
    float pitch = 1;          // playback speed, clamped 0..kMaxPitch
    bool loop = false;
    bool one_shot = false;
    std::string path;         // for the record
    Channel channel = Channel::Effects;
};

class Mixer : public core::Module {
public:
    static constexpr int kChannels = 2;
    static constexpr std::size_t kMaxVoices = 64;
    static constexpr float kMaxPitch = 3.0f;

    Mixer(const core::Time& time, services::Log& log) : time_(time), log_(log) {}

    // --- game thread ---------------------------------------------------------------------------------
    SourceId new_source_id() { return ++last_source_; }
    // Starts a voice and records the play; 0 (nothing recorded) without a playable clip. When every voice
    // is taken, the oldest one-shot (else the oldest voice) is cut to make room.
    VoiceId start(VoiceStart start);
    void stop(VoiceId voice);
    void stop_source(SourceId source);
    void set_paused(VoiceId voice, bool paused);
    // The source's volume and pitch, applied at once to all its voices.
    void set_source_params(SourceId source, float volume, float pitch);
    // Moves all the source's voices to the channel.
    void set_source_channel(SourceId source, Channel channel);
    // The channel's level, 0..1 (not-a-number is 0), applied at once to every voice on it. Both start at 1.
    void set_channel_volume(Channel channel, float volume);
    float channel_volume(Channel channel) const;
    // Still sounding or paused, not yet at its end or stopped.
    bool is_live(VoiceId voice) const;
    bool is_paused(VoiceId voice) const;
    std::size_t voice_count() const;

    // Silences every voice without stopping one (an activity over the game, such as a full-screen ad);
    // plays go on being started and recorded.
    void set_muted(bool muted);
    bool muted() const;

    const std::vector<PlayRecord>& plays() const { return plays_; }
    // Keeps only about the newest `limit` plays (0: all, the default, which headless runs need).
    void set_play_limit(std::size_t limit) { play_limit_ = limit; }
    std::size_t count_plays(std::string_view clip) const;
    // The most recent play of that clip, or null.
    const PlayRecord* last_play(std::string_view clip) const;
    void clear_plays() { plays_.clear(); }

    // --- the output ----------------------------------------------------------------------------------
    // With an output attached, a clip that a voice starts before it is made goes to `maker` (which
    // makes it off the game thread) instead of being made in start(); an empty one ends that.
    void set_clip_maker(std::function<void(const ClipPtr&)> maker) { maker_ = std::move(maker); }
    void attach_output() { attached_ = true; }
    void detach_output() { attached_ = false; }
    bool output_attached() const { return attached_; }
    // Frames per second of the device; before the device starts.
    void set_output_rate(int rate);
    int output_rate() const;

    // Audio thread: writes `frames` interleaved stereo frames to out (every sample within -1..1) and moves
    // the voices on; voices that reach their end are dropped.
    void mix(float* out, std::size_t frames);

    // Headless only: moves the voices on by the frame's unscaled time.
    void end_frame() override;

    static float clamp_volume(float v) { return v != v ? 0.0f : core::clamp01(v); }
    static float clamp_pitch(float p) { return p != p ? 1.0f : (p < 0 ? 0.0f : (p > kMaxPitch ? kMaxPitch : p)); }

private:
    struct Voice {
        VoiceId id = 0;
        SourceId source = 0;
        ClipPtr clip;
        double position = 0;  // in clip frames
        float volume = 1, scale = 1, pitch = 1;
        Channel channel = Channel::Effects;
        bool loop = false, paused = false;
        // A streamed clip's: the voice's own stream, how many frames it gave, the rounds of the clip it
        // has come, and the last two frames.
        std::unique_ptr<ClipStream> stream;
        std::size_t streamed = 0, round = 0;
        std::array<Clip::Sample, 2 * kChannels> last_two{};
    };

    // With out null, only advances. Caller holds mutex_.
    void render(float* out, std::size_t frames);
    static void render_stream(Voice& v, float* out, std::size_t frames, float gain, double step);
    const Voice* find(VoiceId id) const;

    const core::Time& time_;
    services::Log& log_;

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;  // guarded by mutex_, oldest first
    int output_rate_ = Clip::kSampleRate;  // guarded by mutex_
    float channel_volumes_[2] = {1, 1};    // by Channel; guarded by mutex_
    bool muted_ = false;                   // guarded by mutex_

    // Game thread only.
    VoiceId last_voice_ = 0;
    SourceId last_source_ = 0;
    std::vector<PlayRecord> plays_;
    std::size_t play_limit_ = 0;
    bool attached_ = false;
    std::function<void(const ClipPtr&)> maker_;
    bool warned_full_ = false;
    double headless_carry_ = 0;  // fraction of an output frame not yet advanced
};

}  // namespace audio
