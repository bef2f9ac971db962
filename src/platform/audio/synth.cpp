// The game's own sounds, made from sines and seeded noise so the build carries no audio files. Each
// clip is made the first time something will play it, the music as it plays; every clip is
// deterministic, and the loops are built so their ends meet without a click.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/audio/clip_library.h"

namespace audio {

namespace {

constexpr double kTau = 6.283185307179586;
constexpr int kRate = Clip::kSampleRate;

// xorshift32: the same noise on every machine.
struct Noise {
    std::uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(double(state) / 2147483647.5 - 1.0);
    }
};

// sin(kTau * cycles) from a table: the music needs millions of sines a second as it plays.
float sine(double cycles) {
    static constexpr int kSize = 4096;
    static const auto table = [] {
        std::array<float, kSize + 1> t{};
        for (int i = 0; i <= kSize; ++i) t[std::size_t(i)] = float(std::sin(kTau * i / kSize));
        return t;
    }();
    const double x = (cycles - std::floor(cycles)) * kSize;
    const auto i = std::size_t(x);
    const float frac = float(x - double(i));
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// sum of amp[k] * sin(k * phase) for k = 1..count, by the recurrence sin((k+1)x) = 2cos(x)sin(kx) - sin((k-1)x).
template <class Amp>
double harmonics(double phase, int count, Amp amp) {
    const double c = 2 * std::cos(phase);
    double prev = 0, cur = std::sin(phase), sum = 0;
    for (int k = 1; k <= count; ++k) {
        sum += amp(k) * cur;
        const double next = c * cur - prev;
        prev = cur;
        cur = next;
    }
    return sum;
}

int frames_for(double seconds) { return int(std::lround(seconds * kRate)); }

double midi_hz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void normalise(std::vector<float>& s, float peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    if (top <= 0) return;
    const float k = peak / top;
    for (float& v : s) v *= k;
}

// Short linear ramps at both ends so a one-shot starts and stops without a step.
void ramp_ends(std::vector<float>& s, double in_seconds, double out_seconds) {
    const std::size_t in = std::size_t(frames_for(in_seconds)), out = std::size_t(frames_for(out_seconds));
    for (std::size_t i = 0; i < in && i < s.size(); ++i) s[i] *= float(i) / float(in);
    for (std::size_t i = 0; i < out && i < s.size(); ++i) s[s.size() - 1 - i] *= float(i) / float(out);
}

constexpr double kClickSeconds = 0.045;
constexpr double kCrashSeconds = 0.8;
constexpr double kHornSeconds = 0.9;
constexpr double kEngineSeconds = 1.0;
constexpr double kExplosionSeconds = 1.6;
constexpr double kSirenSeconds = 2.0;

std::vector<float> make_click() {
    std::vector<float> s(std::size_t(frames_for(kClickSeconds)));
    Noise noise{0x2545F491u};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        double v = std::sin(kTau * 1750 * t) * std::exp(-t / 0.007) + 0.35 * std::sin(kTau * 3500 * t) * std::exp(-t / 0.003);
        if (t < 0.002) v += 0.3 * noise.next() * (1 - t / 0.002);
        s[i] = float(v);
    }
    ramp_ends(s, 0.0005, 0.004);
    normalise(s, 0.6f);
    return s;
}

std::vector<float> make_crash() {
    std::vector<float> s(std::size_t(frames_for(kCrashSeconds)));
    Noise noise{0x9E3779B9u};
    double phase = 0, low = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        phase += kTau * (42 + 110 * std::exp(-t / 0.045)) / kRate;  // the body's pitch falls as it lands
        const double thump = std::sin(phase) * std::exp(-t / 0.16);
        const double cutoff = 300 + 5000 * std::exp(-t / 0.05);  // crunch that darkens as it fades
        low += (1 - std::exp(-kTau * cutoff / kRate)) * (noise.next() - low);
        const double crunch = low * std::exp(-t / 0.09) * 1.4;
        const double clank = (std::sin(kTau * 587 * t) + 0.7 * std::sin(kTau * 1243 * t) + 0.5 * std::sin(kTau * 1871 * t)) *
                             std::exp(-t / 0.12) * 0.12;
        s[i] = float(thump + crunch + clank);
    }
    ramp_ends(s, 0.001, 0.02);
    normalise(s, 0.9f);
    return s;
}

struct Formant {
    double hz, width, gain;
};

struct VoiceShape {
    std::string_view name;
    double start_hz, peak_hz, end_hz;  // the cry jumps up, then falls away
    double rise, seconds;
    std::array<Formant, 3> formants;   // the vowel
    std::uint32_t seed;
};

// Additive voice: harmonics of a gliding fundamental, weighted by the vowel's formants.
std::vector<float> make_cry(const VoiceShape& v) {
    std::vector<float> s(std::size_t(frames_for(v.seconds)));
    Noise noise{v.seed};
    constexpr int kMaxHarmonics = 40;
    std::array<double, kMaxHarmonics + 1> amp{};
    int count = 0;
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        double f0 = t < v.rise ? v.start_hz + (v.peak_hz - v.start_hz) * t / v.rise
                               : v.peak_hz + (v.end_hz - v.peak_hz) * (t - v.rise) / (v.seconds - v.rise);
        f0 *= 1 + 0.012 * std::sin(kTau * 5.5 * t);
        phase = std::fmod(phase + kTau * f0 / kRate, kTau);
        if (i % 64 == 0) {
            count = std::min(kMaxHarmonics, int(4000 / f0));
            for (int k = 1; k <= count; ++k) {
                double a = 0;
                for (const Formant& f : v.formants) {
                    const double d = (k * f0 - f.hz) / f.width;
                    a += f.gain / (1 + d * d);
                }
                amp[std::size_t(k)] = (a + 0.02) / k;
            }
        }
        const double x = harmonics(phase, count, [&](int k) { return amp[std::size_t(k)]; });
        const double attack = std::min(1.0, t / 0.025);
        const double tail = v.seconds * 0.65;
        const double release = t < tail ? 1.0 : 0.5 + 0.5 * std::cos(M_PI * (t - tail) / (v.seconds - tail));
        const double accent = 0.45 + 0.55 * std::exp(-t / 0.18);  // loudest as it bursts out
        const double env = attack * attack * (3 - 2 * attack) * release * accent;
        s[i] = float((x + 0.02 * noise.next()) * env);
    }
    ramp_ends(s, 0.0, 0.005);
    normalise(s, 0.8f);
    return s;
}

std::vector<float> make_horn() {
    std::vector<float> s(std::size_t(frames_for(kHornSeconds)));
    const std::array<double, 2> tones{185.0, 233.1};  // a low major third
    std::array<double, 2> phase{};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double bend = 1 - 0.03 * std::exp(-t / 0.03);  // the reed settles onto its pitch
        double x = 0;
        for (std::size_t j = 0; j < tones.size(); ++j) {
            phase[j] = std::fmod(phase[j] + kTau * tones[j] * bend / kRate, kTau);
            x += harmonics(phase[j], 10, [](int k) { return (k % 2 ? 1.0 : 0.6) / k; });
        }
        s[i] = float(std::tanh(0.6 * x));
    }
    ramp_ends(s, 0.025, 0.12);
    normalise(s, 0.75f);
    return s;
}

// A blast: a deep thump that sinks, a roar of noise that darkens as it dies, and crackle in its tail.
std::vector<float> make_explosion() {
    std::vector<float> s(std::size_t(frames_for(kExplosionSeconds)));
    Noise noise{0x1B873593u};
    double phase = 0, low = 0, lower = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        phase += kTau * (28 + 70 * std::exp(-t / 0.08)) / kRate;
        const double thump = std::sin(phase) * std::exp(-t / 0.35);
        const double cutoff = 120 + 3500 * std::exp(-t / 0.12);
        const double k = 1 - std::exp(-kTau * cutoff / kRate);
        low += k * (noise.next() - low);
        lower += k * (low - lower);
        const double roar = lower * 2.2 * std::exp(-t / 0.5);
        const double n = noise.next();
        const double crackle = (std::fabs(n) > 0.985 ? n : 0.0) * 0.6 * std::exp(-t / 0.6) * (t > 0.15);
        s[i] = float(std::tanh(1.4 * (thump + roar + crackle)));
    }
    ramp_ends(s, 0.002, 0.2);
    normalise(s, 0.95f);
    return s;
}

// A police siren heard from streets away: two tones, high and low, half a second each. Every tone is a
// whole number of cycles long and starts at a zero crossing, so the two-second loop is seamless. Kept
// soft, as it sounds over the whole level.
std::vector<float> make_siren() {
    std::vector<float> s(std::size_t(frames_for(kSirenSeconds)));
    const std::array<double, 2> tones{760.0, 580.0};
    const std::size_t half = std::size_t(frames_for(0.5));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double hz = tones[(i / half) % 2];
        const double t = double(i % half) / kRate;
        s[i] = float(harmonics(kTau * hz * t, 7, [](int k) { return k % 2 ? 1.0 / k : 0.0; }));
    }
    normalise(s, 0.35f);
    return s;
}

// Every part repeats a whole number of times per second, so the one-second loop is seamless.
std::vector<float> make_engine() {
    std::vector<float> s(std::size_t(frames_for(kEngineSeconds)));
    constexpr double kBase = 40;
    std::array<double, 17> phase{}, amp{};
    Noise noise{0x51ED270Bu};
    for (int k = 1; k <= 16; ++k) {
        phase[std::size_t(k)] = (noise.next() + 1) * M_PI;
        amp[std::size_t(k)] = std::pow(double(k), -0.9) * (k == 2 || k == 4 ? 1.5 : 1.0);
    }
    // One period of the firing note, repeated; 40 Hz divides the sample rate exactly.
    std::vector<double> period(std::size_t(kRate / kBase));
    for (std::size_t i = 0; i < period.size(); ++i) {
        const double t = double(i) / kRate;
        for (int k = 1; k <= 16; ++k) period[i] += amp[std::size_t(k)] * std::sin(kTau * kBase * k * t + phase[std::size_t(k)]);
    }
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double lumpy = 1 + 0.18 * sine(6 * t) + 0.08 * sine(13 * t);
        s[i] = float(period[i % period.size()] * lumpy);
    }
    normalise(s, 0.6f);
    return s;
}

// --- music -----------------------------------------------------------------------------------------

enum class Instrument { Pad, Pluck, Bass, Lead, Kick, Snare, Hat };

// A sine by rotation, two multiplies and adds a sample: the long notes of the music need millions.
struct Osc {
    double c = 1, s = 0, dc = 1, ds = 0;
    Osc() = default;
    explicit Osc(double hz) : dc(std::cos(kTau * hz / kRate)), ds(std::sin(kTau * hz / kRate)) {}
    double next() {
        const double out = s;
        const double nc = c * dc - s * ds;
        s = s * dc + c * ds;
        c = nc;
        return out;
    }
};

// exp(-t / tau), one sample at a time.
struct Decay {
    double v = 1, k = 1;
    Decay() = default;
    explicit Decay(double tau) : k(std::exp(-1.0 / (tau * kRate))) {}
    double next() {
        const double out = v;
        v *= k;
        return out;
    }
};

// One sounding note of an instrument.
class Note {
public:
    Note(Instrument instrument, double hz, double seconds) : instrument_(instrument), hz_(hz), seconds_(seconds) {
        switch (instrument) {
            case Instrument::Pad: osc_ = {Osc(hz * 1.0015), Osc(hz * 0.9985), Osc(2 * hz), Osc(3 * hz)}; break;
            case Instrument::Pluck: osc_ = {Osc(hz), Osc(2 * hz)}, decay_ = {Decay(0.18), Decay(0.05)}; break;
            case Instrument::Bass: osc_ = {Osc(hz), Osc(2 * hz)}, decay_ = {Decay(0.3), {}}; break;
            case Instrument::Kick: decay_ = {Decay(0.12), Decay(0.03)}; break;
            case Instrument::Snare: osc_ = {Osc(190)}, decay_ = {Decay(0.08), {}}; break;
            case Instrument::Hat: decay_ = {Decay(0.02), {}}; break;
            case Instrument::Lead: break;
        }
    }

    // Seconds the note sounds after it is let go.
    static double tail(Instrument instrument) {
        switch (instrument) {
            case Instrument::Pad: return 0.5;
            case Instrument::Pluck: return 0.6;
            case Instrument::Lead: return 0.06;
            default: return 0.0;
        }
    }

    double sample(double t, Noise& noise) {
        const double end = seconds_ - t;  // time left before the note is let go
        switch (instrument_) {
            case Instrument::Pad: {
                const double a = std::min(1.0, t / 0.3);
                const double env = end > 0 ? a : a * std::max(0.0, 1 + end / 0.5);
                const double x = osc_[0].next() + osc_[1].next();
                return 0.5 * env * (x + 0.25 * osc_[2].next() + 0.1 * osc_[3].next());
            }
            case Instrument::Pluck: {
                const double env = std::min(1.0, t / 0.003) * decay_[0].next();
                return env * (osc_[0].next() + 0.3 * decay_[1].next() * osc_[1].next());
            }
            case Instrument::Bass: {
                const double env = std::min(1.0, t / 0.005) * decay_[0].next() * std::min(1.0, end / 0.01);
                return env * (osc_[0].next() + 0.2 * osc_[1].next());
            }
            case Instrument::Lead: {
                const double a = std::min(1.0, t / 0.005);
                const double env = end > 0 ? a * (0.8 + 0.2 * std::exp(-t / 0.1)) : 0.8 * std::max(0.0, 1 + end / 0.06);
                phase_ = std::fmod(phase_ + kTau * hz_ * (1 + 0.004 * sine(5 * t)) / kRate, kTau);
                return env * harmonics(phase_, 5, [](int k) { return k % 2 ? 1.0 / k : 0.0; });
            }
            case Instrument::Kick: {
                phase_ += kTau * (45 + 105 * decay_[1].next()) / kRate;  // the drum's pitch drops as it is hit
                return decay_[0].next() * sine(phase_ / kTau) * std::min(1.0, end / 0.01);
            }
            case Instrument::Snare: {
                band_ += 0.35 * (noise.next() - band_);
                return decay_[0].next() * (0.8 * band_ + 0.5 * osc_[0].next()) * std::min(1.0, end / 0.005);
            }
            case Instrument::Hat: {
                const double n = noise.next();
                band_ += 0.6 * (n - band_);
                return decay_[0].next() * (n - band_) * std::min(1.0, end / 0.005);
            }
        }
        return 0;
    }

private:
    Instrument instrument_;
    double hz_, seconds_;
    std::array<Osc, 4> osc_{};
    std::array<Decay, 2> decay_{};
    double phase_ = 0, band_ = 0;
};

// --- a loop made as it plays ------------------------------------------------------------------------
// Notes repeat bar after bar, so a loop's distinct notes are kept apart from their plays; every play of
// one sounds alike, drawing the noise the note's first sounding drew.

struct LoopNote {
    Instrument instrument;
    double hz, seconds;
    std::size_t length;  // frames, with the tail it rings on for
    Noise noise;         // as it starts
};

struct LoopPlay {
    std::size_t note, at;  // at: its first frame
    float left, right;
};

struct LoopVoice {
    std::size_t note, play;
    Note sounding;
    Noise noise;
    std::size_t played, length;
    float left, right;
};

// The notes and plays of a stereo loop, its scale and what is still sounding from the round before as a
// round starts (notes that ring past the end wrap round to the start, so the loop has no seam).
class LoopScore final : public StreamSource, public std::enable_shared_from_this<LoopScore> {
public:
    std::size_t frames = 0;
    std::vector<LoopNote> notes;  // in the order first played
    std::vector<LoopPlay> plays;
    std::vector<std::size_t> by_start;  // plays in the order of their first frames, then as played
    std::vector<LoopVoice> wrapped;
    float scale = 1;

    LoopVoice voice(std::size_t play) const {
        const LoopPlay& p = plays[play];
        const LoopNote& n = notes[p.note];
        return {p.note, play, Note(n.instrument, n.hz, n.seconds), n.noise, 0, n.length, p.left, p.right};
    }
    std::unique_ptr<ClipStream> open() const override;
};

// Sounding voices are summed in the order their notes were first played, then in the order of their
// plays: the same order every round, and the sums the same to the bit.
void insert(std::vector<LoopVoice>& sounding, LoopVoice v) {
    const auto at = std::upper_bound(sounding.begin(), sounding.end(), v, [](const LoopVoice& x, const LoopVoice& y) {
        return std::pair(x.note, x.play) < std::pair(y.note, y.play);
    });
    sounding.insert(at, std::move(v));
}

class LoopStream final : public ClipStream {
public:
    explicit LoopStream(std::shared_ptr<const LoopScore> score) : score_(std::move(score)), sounding_(score_->wrapped) {
        sounding_.reserve(score_->plays.size());
    }

    // The next frame's two sides, unscaled.
    void mix(float& left, float& right) {
        const LoopScore& s = *score_;
        if (at_ == s.frames) at_ = next_ = 0;
        for (; next_ < s.by_start.size() && s.plays[s.by_start[next_]].at == at_; ++next_)
            insert(sounding_, s.voice(s.by_start[next_]));
        left = right = 0.0f;
        for (LoopVoice& v : sounding_) {
            const float w = float(v.sounding.sample(double(v.played) / kRate, v.noise));
            left += w * v.left;
            right += w * v.right;
            ++v.played;
        }
        std::erase_if(sounding_, [](const LoopVoice& v) { return v.played == v.length; });
        ++at_;
    }

    void next(Clip::Sample* frame) override {
        float left = 0, right = 0;
        mix(left, right);
        frame[0] = to_pcm16(left * score_->scale);
        frame[1] = to_pcm16(right * score_->scale);
    }

private:
    std::shared_ptr<const LoopScore> score_;
    std::vector<LoopVoice> sounding_;
    std::size_t at_ = 0, next_ = 0;
};

std::unique_ptr<ClipStream> LoopScore::open() const { return std::make_unique<LoopStream>(shared_from_this()); }

class Loop {
public:
    explicit Loop(double seconds, std::uint32_t seed) : frames_(std::size_t(frames_for(seconds))), seed_(seed) {}

    void note(Instrument instrument, double start, double seconds, int midi, float gain, float pan) {
        const NoteKey key{instrument, midi, frames_for(seconds)};
        const auto known = std::find_if(keys_.begin(), keys_.end(), [&](const NoteKey& k) { return k == key; });
        const std::size_t note = std::size_t(known - keys_.begin());
        if (known == keys_.end()) {
            keys_.push_back(key);
            const std::size_t length = std::size_t(frames_for(seconds + Note::tail(instrument)));
            score_->notes.push_back({instrument, midi_hz(midi), seconds, length, Noise{}});
        }
        const float l = gain * float(std::sqrt(0.5 * (1 - pan))), r = gain * float(std::sqrt(0.5 * (1 + pan)));
        score_->plays.push_back({note, std::size_t(frames_for(start)) % frames_, l, r});
    }

    // The score, its loudest sample at `peak`: a round is sounded once to find it.
    std::shared_ptr<const StreamSource> finish(float peak) {
        LoopScore& s = *score_;
        s.frames = frames_;
        Noise noise{seed_};
        for (LoopNote& n : s.notes) {
            n.noise = noise;
            Note sounding(n.instrument, n.hz, n.seconds);
            for (std::size_t i = 0; i < n.length; ++i) sounding.sample(double(i) / kRate, noise);
        }
        for (std::size_t p = 0; p < s.plays.size(); ++p) s.by_start.push_back(p);
        std::stable_sort(s.by_start.begin(), s.by_start.end(),
                         [&](std::size_t x, std::size_t y) { return s.plays[x].at < s.plays[y].at; });
        for (std::size_t p = 0; p < s.plays.size(); ++p) {
            const LoopPlay& play = s.plays[p];
            if (play.at + s.notes[play.note].length <= frames_) continue;
            LoopVoice v = s.voice(p);
            for (; v.played < frames_ - play.at; ++v.played) v.sounding.sample(double(v.played) / kRate, v.noise);
            insert(s.wrapped, std::move(v));
        }
        LoopStream round(score_);
        float top = 0, left = 0, right = 0;
        for (std::size_t i = 0; i < frames_; ++i) {
            round.mix(left, right);
            top = std::max({top, std::fabs(left), std::fabs(right)});
        }
        s.scale = top > 0 ? peak / top : 1.0f;
        return score_;
    }

private:
    struct NoteKey {
        Instrument instrument;
        int midi, frames;
        bool operator==(const NoteKey&) const = default;
    };

    std::size_t frames_;
    std::uint32_t seed_;
    std::vector<NoteKey> keys_;  // of the score's notes
    std::shared_ptr<LoopScore> score_ = std::make_shared<LoopScore>();
};

constexpr double kBeat = 0.5;  // 120 beats a minute
constexpr double kBar = 4 * kBeat;
constexpr double kMusicSeconds = 4 * kBar;

// Four bars of C, Am, F, G: a soft pad, a plucked arpeggio and a slow bass.
std::shared_ptr<const StreamSource> make_menu_music() {
    Loop loop(kMusicSeconds, 0x1B873593u);
    const std::array<std::array<int, 3>, 4> chords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    const std::array<int, 4> roots{36, 33, 41, 43};
    const std::array<int, 8> pattern{0, 1, 2, 3, 2, 1, 2, 3};
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double at = double(bar) * kBar;
        const auto& chord = chords[bar];
        for (int tone : chord) loop.note(Instrument::Pad, at, kBar - 0.3, tone, 0.18f, 0.0f);
        const std::array<int, 4> arp{chord[0] + 12, chord[1] + 12, chord[2] + 12, chord[0] + 24};
        for (std::size_t i = 0; i < pattern.size(); ++i)
            loop.note(Instrument::Pluck, at + double(i) * kBeat / 2, kBeat / 2, arp[std::size_t(pattern[i])], 0.35f,
                      i % 2 ? 0.3f : -0.3f);
        loop.note(Instrument::Bass, at, 2 * kBeat - 0.05, roots[bar], 0.5f, 0.0f);
        loop.note(Instrument::Bass, at + 2 * kBeat, 2 * kBeat - 0.05, roots[bar], 0.4f, 0.0f);
    }
    return loop.finish(0.7f);
}

// Four bars of Am, F, C, G with drums, a driving bass and a pentatonic lead.
std::shared_ptr<const StreamSource> make_driving_music() {
    Loop loop(kMusicSeconds, 0xCC9E2D51u);
    const std::array<std::array<int, 3>, 4> chords{{{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}};
    const std::array<int, 4> roots{45, 41, 48, 43};
    // Two bars of eighths, played twice; 0 is a rest.
    const std::array<int, 16> lead{69, 72, 74, 76, 0, 79, 76, 74, 72, 0, 74, 72, 69, 67, 69, 0};
    const double eighth = kBeat / 2;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double at = double(bar) * kBar;
        for (int tone : chords[bar]) loop.note(Instrument::Pad, at, kBar - 0.3, tone, 0.08f, 0.0f);
        for (int beat = 0; beat < 4; ++beat) {
            loop.note(Instrument::Kick, at + beat * kBeat, 0.3, 36, 0.9f, 0.0f);
            if (beat % 2) loop.note(Instrument::Snare, at + beat * kBeat, 0.25, 38, 0.45f, 0.1f);
        }
        for (int e = 0; e < 8; ++e) {
            if (e % 2) loop.note(Instrument::Hat, at + e * eighth, 0.06, 42, 0.3f, 0.35f);
            loop.note(Instrument::Bass, at + e * eighth, eighth - 0.02, roots[bar] + (e % 4 == 3 ? 12 : 0), 0.45f, 0.0f);
        }
        for (int e = 0; e < 8; ++e) {
            const int note = lead[std::size_t((bar % 2) * 8 + std::size_t(e))];
            if (note) loop.note(Instrument::Lead, at + e * eighth, eighth * 0.8, note, 0.16f, -0.15f);
        }
    }
    return loop.finish(0.7f);
}

constexpr double kSearchingSeconds = 1.2;
constexpr double kFoundSeconds = 0.8;

// Two soft pings a loop, the second an octave up and quieter, each a decaying sine that has died out
// long before the loop comes round.
std::vector<float> make_searching() {
    std::vector<float> s(std::size_t(frames_for(kSearchingSeconds)));
    const struct {
        double at, hz, gain;
    } pings[] = {{0.0, 1320, 1.0}, {0.6, 2640, 0.45}};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        double v = 0;
        for (const auto& p : pings)
            if (t >= p.at) {
                const double u = t - p.at;
                v += p.gain * std::sin(kTau * p.hz * u) * std::exp(-u / 0.06) * std::min(1.0, u / 0.002);
            }
        s[i] = float(v);
    }
    normalise(s, 0.4f);
    return s;
}

// Three notes of a major chord, one after another, ringing on together.
std::vector<float> make_found() {
    std::vector<float> s(std::size_t(frames_for(kFoundSeconds)));
    const int notes[] = {72, 76, 79};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        double v = 0;
        for (std::size_t n = 0; n < 3; ++n) {
            const double u = t - 0.08 * double(n);
            if (u < 0) continue;
            const double hz = midi_hz(notes[n]);
            v += harmonics(kTau * hz * u, 4, [](int k) { return 1.0 / (k * k); }) * std::exp(-u / 0.35) *
                 std::min(1.0, u / 0.004);
        }
        s[i] = float(v);
    }
    ramp_ends(s, 0.0, 0.05);
    normalise(s, 0.6f);
    return s;
}

}  // namespace

std::vector<Clip> standard_clips() {
    auto clip = [](std::string_view name, int channels, double seconds, auto make) {
        const std::size_t frames = std::size_t(frames_for(seconds));
        if constexpr (std::is_same_v<decltype(make()), std::shared_ptr<const StreamSource>>)
            return Clip::streamed(std::string(name), channels, frames, make);
        else
            return Clip::on_demand(std::string(name), channels, frames, [make] { return to_pcm16(make()); });
    };
    const VoiceShape female{clips::kCryFemale, 420, 600, 380, 0.07, 0.65,
                            {{{900, 130, 1.0}, {1400, 150, 0.6}, {2800, 200, 0.25}}}, 0x68E31DA4u};
    const VoiceShape male{clips::kCryMale, 170, 235, 140, 0.08, 0.7,
                          {{{550, 110, 1.0}, {900, 130, 0.5}, {2400, 180, 0.2}}}, 0xB5297A4Du};
    std::vector<Clip> out;
    out.push_back(clip(clips::kClick, 1, kClickSeconds, make_click));
    out.push_back(clip(clips::kCrash, 1, kCrashSeconds, make_crash));
    out.push_back(clip(female.name, 1, female.seconds, [female] { return make_cry(female); }));
    out.push_back(clip(male.name, 1, male.seconds, [male] { return make_cry(male); }));
    out.push_back(clip(clips::kBusHorn, 1, kHornSeconds, make_horn));
    out.push_back(clip(clips::kEngineLoop, 1, kEngineSeconds, make_engine));
    out.push_back(clip(clips::kExplosion, 1, kExplosionSeconds, make_explosion));
    out.push_back(clip(clips::kSiren, 1, kSirenSeconds, make_siren));
    out.push_back(clip(clips::kMenuMusic, 2, kMusicSeconds, make_menu_music));
    out.push_back(clip(clips::kSearching, 1, kSearchingSeconds, make_searching));
    out.push_back(clip(clips::kFound, 1, kFoundSeconds, make_found));
    out.push_back(clip(clips::kDrivingMusic, 2, kMusicSeconds, make_driving_music));
    return out;
}

}  // namespace audio
