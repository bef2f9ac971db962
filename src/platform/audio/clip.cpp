/*
 * Holds sample data as 16-bit PCM, makes it on first need, and reads WAV files into it. Samples
 * and streams are both reached through make(), which runs the recipe once and then raises a ready
 * flag that other threads can test without a lock. A clip built straight from samples has no
 * pending_ and is ready from the start. load_wav() checks the format before it converts anything,
 * so a failed read gives no clip at all.
 */
#include "platform/audio/clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/services/log.h"

namespace audio {

namespace {

std::uint32_t read_u32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t read_u16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

Clip::Sample to_pcm16(float v) {
    // NaN is replaced first, since clamping would let it through to lround.
    v = v != v ? 0.0f : std::clamp(v, -1.0f, 1.0f);
    // 1.0 scales to 32768, one more than 16 bits can hold, and is cut to 32767; -1.0 gives -32768
    // exactly and 0.5 gives 16384.
    return Clip::Sample(std::clamp(std::lround(v * 32768.0f), -32768L, 32767L));
}

std::vector<Clip::Sample> to_pcm16(const std::vector<float>& samples) {
    std::vector<Clip::Sample> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) out[i] = to_pcm16(samples[i]);
    return out;
}

Clip::Clip(std::string name_, int channels_, std::vector<float> samples, int sample_rate_)
    : Clip(std::move(name_), channels_, to_pcm16(samples), sample_rate_) {}

Clip::Clip(std::string name_, int channels_, std::vector<Sample> samples, int sample_rate_)
    : name(std::move(name_)), sample_rate(sample_rate_), channels(channels_), samples_(std::move(samples)) {}

Clip Clip::on_demand(std::string name, int channels, std::size_t frames, Recipe recipe, int sample_rate) {
    Clip c(std::move(name), channels, std::vector<Sample>(), sample_rate);
    c.pending_ = std::make_unique<Pending>();
    c.pending_->recipe = std::move(recipe);
    c.pending_->frames = frames;
    return c;
}

Clip Clip::streamed(std::string name, int channels, std::size_t frames, StreamRecipe recipe, int sample_rate) {
    Clip c = on_demand(std::move(name), channels, frames, Recipe(), sample_rate);
    c.pending_->stream_recipe = std::move(recipe);
    return c;
}

// Builds a new clip with a fresh once_flag, since a used one cannot be reset. A clip made from
// samples has no recipe to copy, so its result would be silence of the same length.
Clip Clip::unmade() const {
    if (is_streamed()) return streamed(name, channels, frames(), pending_->stream_recipe, sample_rate);
    return on_demand(name, channels, frames(), pending_ ? pending_->recipe : Recipe(), sample_rate);
}

// Answers without making anything: a pending clip gives its announced length. Otherwise a trailing
// part frame is dropped, so 5 stereo samples count as 2 frames.
std::size_t Clip::frames() const {
    if (channels <= 0) return 0;
    return pending_ ? pending_->frames : samples_.size() / std::size_t(channels);
}

void Clip::make() const {
    if (ready()) return;
    // Callers that arrive while the recipe runs wait here. If the recipe throws, the flag stays
    // unset and the next caller runs it again.
    std::call_once(pending_->once, [this] {
        if (pending_->stream_recipe) {
            stream_source_ = pending_->stream_recipe();
        } else {
            std::vector<Sample> made = pending_->recipe ? pending_->recipe() : std::vector<Sample>();
            // Forces the announced length: 100 stereo frames need 200 samples, so 190 from the
            // recipe gain 10 zeros. The max keeps a negative channel count from turning into a
            // huge size.
            made.resize(pending_->frames * std::size_t(std::max(channels, 0)));
            samples_ = std::move(made);
        }
        // Set last: the release pairs with the acquire in ready(), so a thread that sees true also
        // sees the finished samples or source.
        pending_->ready.store(true, std::memory_order_release);
    });
}

const std::vector<Clip::Sample>& Clip::samples() const {
    make();
    return samples_;
}

std::unique_ptr<ClipStream> Clip::open_stream() const {
    make();
    return stream_source_ ? stream_source_->open() : nullptr;
}

std::optional<Clip> load_wav(const std::filesystem::path& file, std::string name, services::Log& log) {
    auto fail = [&](std::string_view why) -> std::optional<Clip> {
        log.error(services::cat("audio: ", file.string(), ": ", why));
        return std::nullopt;
    };

    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be opened");
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");

    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const unsigned char* data = nullptr;
    std::size_t data_size = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        const std::uint32_t size = read_u32(chunk + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the file, so this subtraction cannot wrap, whereas
        // body + size could overflow a 32-bit size_t.
        if (size > bytes.size() - body) return fail(services::cat("chunk at byte ", at, " runs past the end of the file"));
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return fail("fmt chunk is shorter than 16 bytes");
            format = read_u16(chunk + 8);
            channels = read_u16(chunk + 10);
            rate = read_u32(chunk + 12);
            bits = read_u16(chunk + 22);
            // The extensible format keeps the real one in the first two bytes of its subformat, 24
            // bytes into the chunk body, so the body needs at least 26.
            if (format == kFormatExtensible && size >= 26) format = read_u16(chunk + 32);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            data_size = size;
        }
        at = body + size + (size & 1u);  // chunks are padded to an even length
    }
    if (!format) return fail("has no fmt chunk");
    if (!data) return fail("has no data chunk");
    if (channels != 1 && channels != 2) return fail(services::cat("has ", channels, " channels; mono or stereo expected"));
    if (rate < 8000 || rate > 192000) return fail(services::cat("sample rate ", rate, " is outside 8000..192000"));
    const bool pcm16 = format == kFormatPcm && bits == 16;
    const bool float32 = format == kFormatFloat && bits == 32;
    if (!pcm16 && !float32)
        return fail(services::cat("format ", format, " with ", bits, " bits; 16-bit PCM or 32-bit float expected"));

    const std::size_t width = bits / 8;
    // 10 bytes of 16-bit stereo are 5 samples, or 2 whole frames, so 4 samples are kept.
    const std::size_t count = data_size / width / channels * channels;  // whole frames only
    if (count == 0) return fail("holds no samples");
    if (pcm16) {
        std::vector<Clip::Sample> samples(count);
        for (std::size_t i = 0; i < count; ++i) samples[i] = Clip::Sample(read_u16(data + i * width));
        return Clip(std::move(name), channels, std::move(samples), int(rate));
    }
    std::vector<float> samples(count);
    // The data may not be aligned for float, so it is copied rather than read in place.
    std::memcpy(samples.data(), data, count * sizeof(float));
    return Clip(std::move(name), channels, std::move(samples), int(rate));
}

}  // namespace audio
