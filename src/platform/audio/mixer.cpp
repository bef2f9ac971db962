/*
 * Turns started voices into stereo float output, or merely moves them on in time when no output is
 * attached. start() puts a voice in voices_; mix() renders into a buffer and end_frame() without
 * one, both through render(), which also drops the one-shots that have ended. mutex_ guards the
 * voices, channel volumes, output rate and mute, since mix() may run on an audio thread while the
 * game calls the rest. find(), render() and render_stream() take no lock and expect their caller
 * to hold it.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/services/bounded.h"

namespace audio {

using services::cat;

// Returns 0 for a missing or empty clip, and stop() and is_live() take 0 as no voice. A clip made
// here is made before the lock is taken, so a slow recipe does not hold up mix().
VoiceId Mixer::start(VoiceStart s) {
    if (!s.clip || s.clip->frames() == 0) return 0;
    Voice v;
    v.id = ++last_voice_;
    v.source = s.source;
    v.clip = s.clip;
    v.volume = clamp_volume(s.volume);
    // NaN fails every ordering test, so it is looked for on its own; it and negative scales give
    // silence.
    v.scale = s.scale != s.scale || s.scale < 0 ? 0.0f : s.scale;
    v.pitch = clamp_pitch(s.pitch);
    v.loop = s.loop;
    v.channel = s.channel;
    // With a sound card the samples are made off the game thread, or here, never in the audio callback.
    if (attached_ && !s.clip->ready()) {
        if (maker_) maker_(s.clip);
        else s.clip->make();
    }

    std::lock_guard lock(mutex_);
    services::keep_record(plays_,
                          PlayRecord{time_.unscaled_time(), time_.frame_count(), s.clip->name,
                                     clamp_volume(v.volume * v.scale), v.pitch, v.loop, s.one_shot, std::move(s.path),
                                     v.channel, channel_volumes_[int(v.channel)]},
                          play_limit_);
    if (voices_.size() >= kMaxVoices) {
        // New voices go to the back, so the search finds the oldest one-shot; only when every
        // voice loops does the oldest loop give way.
        auto victim = std::find_if(voices_.begin(), voices_.end(), [](const Voice& x) { return !x.loop; });
        if (victim == voices_.end()) victim = voices_.begin();
        if (!warned_full_) {
            warned_full_ = true;
            log_.warning(cat("audio: all ", kMaxVoices, " voices are busy; \"", victim->clip->name,
                             "\" is cut to play \"", v.clip->name, "\""));
        }
        voices_.erase(victim);
    }
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void Mixer::stop(VoiceId voice) {
    if (!voice) return;
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void Mixer::stop_source(SourceId source) {
    if (!source) return;
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.source == source; });
}

void Mixer::set_paused(VoiceId voice, bool paused) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == voice) v.paused = paused;
}

// Reaches all of the source's voices, even those already playing, but leaves each one's scale as
// start() set it.
void Mixer::set_source_params(SourceId source, float volume, float pitch) {
    if (!source) return;
    volume = clamp_volume(volume);
    pitch = clamp_pitch(pitch);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.source == source) {
            v.volume = volume;
            v.pitch = pitch;
        }
}

void Mixer::set_source_channel(SourceId source, Channel channel) {
    if (!source) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.source == source) v.channel = channel;
}

void Mixer::set_channel_volume(Channel channel, float volume) {
    std::lock_guard lock(mutex_);
    channel_volumes_[int(channel)] = clamp_volume(volume);
}

float Mixer::channel_volume(Channel channel) const {
    std::lock_guard lock(mutex_);
    return channel_volumes_[int(channel)];
}

// The pointer holds only while the caller keeps mutex_, since other calls can move or erase
// voices.
const Mixer::Voice* Mixer::find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

bool Mixer::is_live(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return voice && find(voice);
}

bool Mixer::is_paused(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(voice);
    return v && v->paused;
}

std::size_t Mixer::voice_count() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

std::size_t Mixer::count_plays(std::string_view clip) const {
    return std::size_t(std::count_if(plays_.begin(), plays_.end(), [&](const PlayRecord& p) { return p.clip == clip; }));
}

const PlayRecord* Mixer::last_play(std::string_view clip) const {
    for (auto it = plays_.rbegin(); it != plays_.rend(); ++it)
        if (it->clip == clip) return &*it;
    return nullptr;
}

void Mixer::set_output_rate(int rate) {
    // Checked before locking, since output_rate() in the message takes mutex_ itself.
    if (rate < 8000 || rate > 192000) {
        log_.error(cat("audio: output rate ", rate, " Hz is outside 8000..192000; keeping ", output_rate(), " Hz"));
        return;
    }
    std::lock_guard lock(mutex_);
    output_rate_ = rate;
}

int Mixer::output_rate() const {
    std::lock_guard lock(mutex_);
    return output_rate_;
}

void Mixer::set_muted(bool muted) {
    std::lock_guard lock(mutex_);
    muted_ = muted;
}

bool Mixer::muted() const {
    std::lock_guard lock(mutex_);
    return muted_;
}

void Mixer::mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * kChannels, 0.0f);
    {
        std::lock_guard lock(mutex_);
        render(out, frames);
    }
    // Voices are summed without a bound and cut only here, so two that give 0.7 each come out as
    // 1.0, not 1.4.
    for (std::size_t i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::end_frame() {
    if (attached_) return;
    std::lock_guard lock(mutex_);
    // Only whole frames can be rendered; the rest is carried so that time does not drift. With
    // 484.8 frames due, 484 are rendered and 0.8 goes into the next call.
    const double due = double(time_.unscaled_delta_time()) * output_rate_ + headless_carry_;
    const double whole = std::floor(due);
    headless_carry_ = due - whole;
    if (whole > 0) render(nullptr, std::size_t(whole));
}

void Mixer::render(float* out, std::size_t frames) {
    for (Voice& v : voices_) {
        // A stopped-down voice holds its place in silence; playing its held sample would be a DC offset.
        if (v.paused || v.pitch <= 1e-4f) continue;
        const Clip& c = *v.clip;
        const double length = double(c.frames());
        // Clip frames per output frame: a 24000 Hz clip at pitch 1 on a 48000 Hz output moves 0.5.
        const double step = double(v.pitch) * c.sample_rate / output_rate_;
        // A clip that is not made yet (a voice started before the output was attached) plays as silence.
        if (!out || !c.ready()) {
            // A one-shot may run past its end here, for the erase at the bottom to find.
            v.position += step * double(frames);
            if (v.loop) v.position = std::fmod(v.position, length);
            continue;
        }
        // Muting zeroes the gain but positions still move, so unmuting picks up at the current
        // place.
        const float gain = muted_ ? 0.0f
                                  : clamp_volume(v.volume * v.scale) * channel_volumes_[int(v.channel)] * Clip::kSampleScale;
        if (c.is_streamed()) {
            render_stream(v, out, frames, gain, step);
            continue;
        }
        const std::size_t n = c.frames();
        const int ch = c.channels;
        const Clip::Sample* s = c.samples().data();
        for (std::size_t i = 0; i < frames; ++i) {
            if (v.position >= length) {
                if (!v.loop) break;
                v.position = std::fmod(v.position, length);
            }
            const std::size_t a = std::size_t(v.position);
            const float frac = float(v.position - double(a));
            const std::size_t b = a + 1 < n ? a + 1 : (v.loop ? 0 : n);  // n: past the end, silence
            auto at = [&](std::size_t frame, int channel) {
                return frame < n ? float(s[frame * std::size_t(ch) + std::size_t(channel)]) : 0.0f;
            };
            float* o = out + i * kChannels;
            if (ch == 1) {  // the same to both sides
                // Linear interpolation: position 10.25 gives frame 10 plus a quarter of the way to
                // frame 11.
                const float x0 = at(a, 0), x = gain * (x0 + (at(b, 0) - x0) * frac);
                o[0] += x;
                o[1] += x;
            } else {
                for (int k = 0; k < kChannels; ++k) {
                    const float x0 = at(a, k);
                    o[k] += gain * (x0 + (at(b, k) - x0) * frac);
                }
            }
            v.position += step;
        }
    }
    // A loop can also finish a block at or past its length; it stays, and is wrapped when next
    // rendered.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= double(v.clip->frames()); });
}

// A looping voice's position wraps as any voice's does, so that its sums are those of the clip held
// whole; its stream comes round by itself, and `round` counts how often. A voice that is behind its
// stream (moved on in silence, and wrapped, before the clip was made) starts a new stream and reads up
// to its place.
void Mixer::render_stream(Voice& v, float* out, std::size_t frames, float gain, double step) {
    const Clip& c = *v.clip;
    const std::size_t n = c.frames(), ch = std::size_t(c.channels);
    for (std::size_t i = 0; i < frames; ++i) {
        if (v.position >= double(n)) {
            if (!v.loop) break;
            v.position = std::fmod(v.position, double(n));
            ++v.round;
        }
        // want is how many frames the stream must have given for last_two to hold frames a and a +
        // 1. With n = 100, round 1 and a = 10, that is 112.
        const std::size_t a = std::size_t(v.position), want = v.round * n + a + 2;
        if (!v.stream || want < v.streamed) {
            v.stream = c.open_stream();
            // round goes back to 0 with the new stream, which changes the target, so the loop
            // below works it out again instead of using want.
            v.streamed = v.round = 0;
            if (!v.stream) return;
        }
        for (; v.streamed < v.round * n + a + 2; ++v.streamed) {
            // The newer frame moves to the front half and the next one is read into the back half,
            // ch samples each.
            std::copy_n(v.last_two.begin() + std::ptrdiff_t(ch), ch, v.last_two.begin());
            v.stream->next(v.last_two.data() + ch);
        }
        const float frac = float(v.position - double(a));
        // The stream has already come round to frame 0 here, but a one-shot must fade to silence,
        // not into its own start.
        const bool past_end = !v.loop && a + 1 >= n;
        float* o = out + i * kChannels;
        for (std::size_t k = 0; k < kChannels; ++k) {
            const std::size_t side = ch == 1 ? 0 : k;
            const float x0 = float(v.last_two[side]), x1 = past_end ? 0.0f : float(v.last_two[ch + side]);
            o[k] += gain * (x0 + (x1 - x0) * frac);
        }
        v.position += step;
    }
}

}  // namespace audio
