/*
 * Checks the synthesised standard clips, the library that makes and releases them, and the reading
 * of WAV files. Helpers flatten a clip into one interleaved vector and measure its peak, steps and
 * pitch, so streamed and stored clips go through the same checks. The library tests turn on who
 * holds a clip pointer, since that decides what is made in the background and what is released.
 * The WAV tests build files byte by byte in a temporary folder and compare the samples, or the
 * logged reason for a refusal.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/audio/clip_library.h"
#include "platform/core/resources.h"
#include "platform/services/log.h"

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using audio::Clip;

struct Logged {
    services::Log log;
    std::shared_ptr<services::MemorySink> sink = std::make_shared<services::MemorySink>();
    Logged() { log.add_sink(sink); }
};

using testing_support::TempFolder;

// The clip's samples, or the first `rounds` rounds of a streamed clip's stream.
std::vector<Clip::Sample> samples_of(const Clip& c, int rounds = 1) {
    if (!c.is_streamed()) return c.samples();
    // The vector is interleaved and each next() fills one frame, so the loop steps by the channel
    // count: 100 stereo frames over 2 rounds make 400 values and 200 calls. One stream serves all
    // rounds, so a test can see what happens where a round ends.
    std::vector<Clip::Sample> out(c.frames() * std::size_t(c.channels * rounds));
    auto stream = c.open_stream();
    for (std::size_t at = 0; at < out.size(); at += std::size_t(c.channels)) stream->next(&out[at]);
    return out;
}

float peak(const std::vector<Clip::Sample>& s) {
    float p = 0;
    for (Clip::Sample v : s) p = std::max(p, std::fabs(float(v) * Clip::kSampleScale));
    return p;
}

// Largest step between neighbouring frames of one channel, and the step from the last frame to the first.
struct Steps {
    float inside = 0, seam = 0;
};
// The samples are interleaved, so frame i of a channel sits at i * channels + channel: frame 3 of
// channel 1 in stereo is index 7. At least one frame is needed, as n - 1 would wrap round for
// none.
Steps steps(const std::vector<Clip::Sample>& samples, int channels, int channel) {
    Steps s;
    const std::size_t n = samples.size() / std::size_t(channels);
    auto at = [&](std::size_t i) { return float(samples[i * std::size_t(channels) + std::size_t(channel)]) * Clip::kSampleScale; };
    for (std::size_t i = 1; i < n; ++i) s.inside = std::max(s.inside, std::fabs(at(i) - at(i - 1)));
    s.seam = std::fabs(at(0) - at(n - 1));
    return s;
}

// The voice's pitch a fifth of a second in, by autocorrelation over 80..1000 Hz.
double pitch_hz(const Clip& c) {
    // The clip must reach past the start, the window and the longest lag together: at 48000 Hz
    // that is 9600 + 2048 + 600 = 12248 samples, about 0.26 s, which fits the 0.3 s a cry lasts at
    // least. Indexes count samples, not frames, so the clip must be mono.
    const std::size_t at = std::size_t(0.2 * c.sample_rate), window = 2048;
    // A lag is one period in samples, so high pitches are short lags: at 48000 Hz the search runs
    // from 48 to 600, and a best lag of 120 means 400 Hz.
    const std::size_t shortest = std::size_t(c.sample_rate / 1000), longest = std::size_t(c.sample_rate / 80);
    double best = -1;
    std::size_t best_lag = 0;
    for (std::size_t lag = shortest; lag <= longest; ++lag) {
        double sum = 0;
        for (std::size_t i = 0; i < window; ++i) sum += double(c.sample(at + i)) * c.sample(at + i + lag);
        // The strict comparison keeps the shorter of two equal lags, since a sound repeating every
        // 120 samples also matches itself at 240. Starting from -1 lets even silence, whose sums
        // are 0, set a lag to divide by.
        if (sum > best) best = sum, best_lag = lag;
    }
    return double(c.sample_rate) / double(best_lag);
}

TEST(SynthesisedClips, TheWholeSetIsThereAudibleAndWithinRange) {
    struct Expect {
        std::string_view name;
        double min_seconds, max_seconds;
        bool loops;
    };
    const Expect expected[] = {
        {audio::clips::kClick, 0.01, 0.1, false},      {audio::clips::kCrash, 0.3, 1.5, false},
        {audio::clips::kCryFemale, 0.3, 1.2, false},   {audio::clips::kCryMale, 0.3, 1.2, false},
        {audio::clips::kBusHorn, 0.4, 1.5, false},     {audio::clips::kEngineLoop, 0.5, 2.0, true},
        {audio::clips::kExplosion, 0.8, 2.5, false},   {audio::clips::kSiren, 1.0, 4.0, true},
        {audio::clips::kMenuMusic, 4.0, 12.0, true},   {audio::clips::kDrivingMusic, 4.0, 12.0, true},
        {audio::clips::kSearching, 1.0, 2.0, true},    {audio::clips::kFound, 0.5, 1.2, false},
    };
    Logged logged;
    audio::ClipLibrary library(logged.log);
    library.add_standard_clips();
    // Every name in the table is looked up below, so an equal count also rules out a clip the
    // table does not know.
    EXPECT_EQ(library.names().size(), std::size(expected));
    for (const Expect& e : expected) {
        SCOPED_TRACE(std::string(e.name));
        audio::ClipPtr c = library.find(e.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->sample_rate, Clip::kSampleRate);
        EXPECT_GE(c->length(), e.min_seconds);
        EXPECT_LE(c->length(), e.max_seconds);
        const std::vector<Clip::Sample> samples = samples_of(*c);
        EXPECT_GT(peak(samples), 0.3f);
        EXPECT_LE(peak(samples), 1.0f);
        if (c->channels == 2) {
            bool sides_differ = false;
            for (std::size_t i = 0; i + 1 < samples.size() && !sides_differ; i += 2) sides_differ = samples[i] != samples[i + 1];
            EXPECT_TRUE(sides_differ) << "both sides are the same: the parts panned to one side are lost";
        }
        for (int ch = 0; ch < c->channels; ++ch) {
            const Steps s = steps(samples, c->channels, ch);
            if (e.loops) {
                // A wave has steps of its own, so the seam is judged against the largest of them
                // and not a fixed limit: with 0.08 inside, a seam of 0.05 passes and one of 0.2
                // fails.
                EXPECT_LE(s.seam, s.inside) << "the loop clicks where its ends meet";
            } else {
                EXPECT_LT(std::fabs(c->sample(std::size_t(ch))), 0.05f) << "starts with a step";
                // The last frame sits at the end of the interleaved data: with 1000 stereo
                // samples, channel 0 is index 998 and channel 1 is index 999.
                EXPECT_LT(std::fabs(c->sample(c->samples().size() - std::size_t(c->channels - ch))), 0.01f) << "ends with a step";
            }
        }
    }
    // The two cries are two voices: the woman's sits well above the man's.
    const double female = pitch_hz(*library.find(audio::clips::kCryFemale));
    const double male = pitch_hz(*library.find(audio::clips::kCryMale));
    EXPECT_GT(female, 350);
    EXPECT_LT(male, 260);
    EXPECT_TRUE(logged.sink->records().empty());
}

// The comparison is exact and by position, so both the samples and the order of the set must
// repeat; the tests below that make a clip twice and compare lean on this.
TEST(SynthesisedClips, AreTheSameEveryRun) {
    const auto a = audio::standard_clips();
    const auto b = audio::standard_clips();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(samples_of(a[i]), samples_of(b[i])) << a[i].name;
}

// The music is made as it plays, and holds no round of samples: each stream comes round to the same
// frames again, the notes that rang past the end sounding on into the next round as they did into the
// first.
TEST(SynthesisedClips, TheMusicComesRoundTheSameAsItPlays) {
    for (const Clip& c : audio::standard_clips()) {
        if (!c.is_streamed()) continue;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.channels, 2);
        EXPECT_TRUE(c.samples().empty());
        const std::vector<Clip::Sample> two = samples_of(c, 2);
        const auto half = two.begin() + std::ptrdiff_t(two.size() / 2);
        // The first round is compared with the one that starts at `half`, so a note tail missing
        // from the opening of round one shows up as a difference.
        EXPECT_TRUE(std::equal(two.begin(), half, half));
        EXPECT_EQ(samples_of(c), std::vector<Clip::Sample>(two.begin(), half)) << "a second stream starts alike";
    }
}

// A headless run only needs lengths: nothing is synthesised until something asks for the samples,
// and the length promised beforehand is the length made.
TEST(SynthesisedClips, AreMadeOnFirstNeedWithTheLengthTheyPromised) {
    Logged logged;
    audio::ClipLibrary library(logged.log);
    library.add_standard_clips();
    for (const std::string& name : library.names()) {
        SCOPED_TRACE(name);
        audio::ClipPtr c = library.find(name);
        EXPECT_FALSE(c->ready());
        // The length is read before the samples are asked for; read later, the made length would
        // be compared with itself.
        const std::size_t promised = c->frames();
        if (!c->is_streamed()) {
            EXPECT_EQ(c->samples().size(), promised * std::size_t(c->channels));
        }
        c->make();
        EXPECT_TRUE(c->ready());
        EXPECT_EQ(c->frames(), promised);
    }
}

// Only clips something holds besides the library are made; asking meanwhile waits for the one making.
TEST(SynthesisedClips, BackgroundPreparationMakesTheHeldClipsOnce) {
    Logged logged;
    audio::ClipLibrary library(logged.log);
    library.add_standard_clips();
    audio::ClipPtr siren = library.find(audio::clips::kSiren);
    audio::ClipPtr music = library.find(audio::clips::kDrivingMusic);
    library.prepare_in_background();
    // This may come while the background work is still on the siren. The address is kept, so the
    // check after the second preparation shows that the samples were neither made again nor moved.
    const std::vector<Clip::Sample>& now = siren->samples();
    music->make();
    library.prepare_in_background();
    EXPECT_EQ(&now, &siren->samples());
    EXPECT_EQ(samples_of(*music), samples_of(audio::standard_clips().back()));
    // The menu music is looked up only now, since a pointer taken before the preparation would
    // have counted as holding it.
    EXPECT_FALSE(library.find(audio::clips::kMenuMusic)->ready());
}

// After a scene change the clips no scene holds any more let their samples go; taken again, they are
// made again, sample for sample. Held clips, unmade ones and clips without a recipe stay as they are.
TEST(SynthesisedClips, ThoseNothingHoldsGoBackToUnmadeAndAreMadeAlikeAgain) {
    Logged logged;
    audio::ClipLibrary library(logged.log);
    library.add_standard_clips();
    library.add(Clip("loaded", 1, std::vector<float>(480, 0.5f)));
    audio::ClipPtr held = library.find(audio::clips::kDrivingMusic);
    audio::ClipPtr menu = library.find(audio::clips::kMenuMusic);
    audio::ClipPtr siren = library.find(audio::clips::kSiren);
    // These are copies, as release_unheld() lets the clips' own samples go.
    const std::vector<Clip::Sample> menu_made = samples_of(*menu), siren_made = siren->samples();
    held->make();
    // Raw pointers are kept here because a ClipPtr would hold the clips, and then their staying
    // put would say nothing about unheld ones.
    const Clip* unmade = library.find(audio::clips::kFound).get();
    const Clip* loaded = library.find("loaded").get();
    menu.reset();
    siren.reset();

    library.release_unheld();
    EXPECT_EQ(library.find(audio::clips::kDrivingMusic), held);
    EXPECT_TRUE(held->ready());
    EXPECT_EQ(library.find(audio::clips::kFound).get(), unmade);
    EXPECT_EQ(library.find("loaded").get(), loaded);
    // Taking the pointers again makes the clips held, so the preparation further down covers them.
    menu = library.find(audio::clips::kMenuMusic);
    siren = library.find(audio::clips::kSiren);
    EXPECT_FALSE(menu->ready());
    EXPECT_FALSE(siren->ready());
    EXPECT_TRUE(menu->is_streamed());
    EXPECT_EQ(siren->frames(), siren_made.size());
    library.prepare_in_background();
    EXPECT_EQ(siren->samples(), siren_made);
    EXPECT_EQ(samples_of(*menu), menu_made);
}

// --- WAV files -------------------------------------------------------------------------------------

void put16(std::string& s, std::uint16_t v) { s += char(v & 0xFF), s += char(v >> 8); }
void put32(std::string& s, std::uint32_t v) { put16(s, std::uint16_t(v & 0xFFFF)), put16(s, std::uint16_t(v >> 16)); }

// The RIFF size leaves out its own tag and size field, so the body is built first and measured: 4
// for WAVE, 24 for fmt, 12 for LIST and 8 plus the data, which for 8 data bytes is 56 in a 64-byte
// file. No pad byte follows the data, so its length should be even.
std::string wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const std::string& data) {
    std::string fmt;
    put16(fmt, format), put16(fmt, channels), put32(fmt, rate);
    put32(fmt, rate * channels * bits / 8u), put16(fmt, std::uint16_t(channels * bits / 8)), put16(fmt, bits);
    std::string body = "WAVE";
    body += "fmt ", put32(body, std::uint32_t(fmt.size())), body += fmt;
    body += "LIST", put32(body, 3), body += "abc", body += '\0';  // an odd chunk and its pad byte
    body += "data", put32(body, std::uint32_t(data.size())), body += data;
    std::string file = "RIFF";
    put32(file, std::uint32_t(body.size()));
    return file + body;
}

// The temporary stream closes at the end of the statement, so the file is complete before a test
// loads it; binary mode keeps bytes that look like newlines as they are.
void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

TEST(WavFiles, SixteenBitStereoAndFloatMonoLoadSampleForSample) {
    TempFolder dir;
    std::string pcm;
    for (std::int16_t v : {std::int16_t(0), std::int16_t(16384), std::int16_t(-32768), std::int16_t(32767)}) put16(pcm, std::uint16_t(v));
    write(dir.path() / "pcm.wav", wav(1, 2, 22050, 16, pcm));
    std::string floats;
    for (float v : {0.25f, -0.5f, 2.0f}) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        put32(floats, bits);
    }
    write(dir.path() / "float.wav", wav(3, 1, 48000, 32, floats));

    Logged logged;
    core::Resources resources(dir.path(), logged.log);
    audio::ClipLibrary library(logged.log);
    auto a = library.load_wav(resources, "pcm.wav", "door");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->channels, 2);
    EXPECT_EQ(a->sample_rate, 22050);
    EXPECT_EQ(a->frames(), 2u);
    EXPECT_EQ(a->samples(), (std::vector<Clip::Sample>{0, 16384, -32768, 32767}));
    auto b = library.load_wav(resources, "float.wav", "ping");
    ASSERT_NE(b, nullptr);
    // Full scale is 32768, so 0.25 becomes 8192 and -0.5 becomes -16384, while 2.0 is held at the
    // top value, 32767.
    EXPECT_EQ(b->samples(), (std::vector<Clip::Sample>{8192, -16384, 32767})) << "to 16 bits, and held within -1..1";
    EXPECT_EQ(library.get("door"), a);
    EXPECT_TRUE(logged.sink->records().empty());
}

TEST(WavFiles, BrokenFilesAreRefusedWithTheFileAndTheReason) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* reason;
    };
    std::string two_frames;
    put32(two_frames, 0), put32(two_frames, 0);
    std::string truncated = wav(1, 1, 48000, 16, two_frames);
    // The data chunk still announces 8 bytes while 5 are left.
    truncated.resize(truncated.size() - 3);
    const Case cases[] = {
        {"text.wav", "hello, this is not audio", "not a RIFF/WAVE file"},
        {"eight.wav", wav(1, 1, 48000, 8, two_frames), "16-bit PCM or 32-bit float expected"},
        {"surround.wav", wav(1, 6, 48000, 16, two_frames), "has 6 channels"},
        {"slow.wav", wav(1, 1, 100, 16, two_frames), "sample rate 100"},
        {"cut.wav", truncated, "runs past the end of the file"},
        {"empty.wav", wav(1, 1, 48000, 16, ""), "holds no samples"},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        write(dir.path() / c.file, c.bytes);
        // A new log for each case lets the checks below expect exactly one record.
        Logged logged;
        core::Resources resources(dir.path(), logged.log);
        audio::ClipLibrary library(logged.log);
        EXPECT_EQ(library.load_wav(resources, c.file, "x"), nullptr);
        ASSERT_EQ(logged.sink->records().size(), 1u);
        EXPECT_NE(logged.sink->records()[0].text.find(c.file), std::string::npos) << logged.sink->records()[0].text;
        EXPECT_NE(logged.sink->records()[0].text.find(c.reason), std::string::npos) << logged.sink->records()[0].text;
    }
    Logged logged;
    core::Resources resources(dir.path(), logged.log);
    audio::ClipLibrary library(logged.log);
    EXPECT_EQ(library.load_wav(resources, "../outside.wav", "x"), nullptr);
    EXPECT_EQ(library.load_wav(resources, "missing.wav", "x"), nullptr);
    EXPECT_EQ(library.get("nothing"), nullptr);
    // Three misses leave three records in call order; get() logs an unknown name too.
    ASSERT_EQ(logged.sink->records().size(), 3u);
    EXPECT_NE(logged.sink->records()[1].text.find("cannot be opened"), std::string::npos);
    EXPECT_NE(logged.sink->records()[2].text.find("no clip named \"nothing\""), std::string::npos);
}

}  // namespace
