/*
 * Makes one float channel out of a sound in two ways: from PCM bytes already in memory, averaging
 * all the channels, or from a file that libsndfile decodes chunk by chunk, averaging at most the
 * first two. Both divide by the number of channels summed, so the mix stays within the range of
 * its inputs.
 */
#include "wavfile/mono_samples.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "wavfile/little_endian.h"

namespace wavfile {

namespace {

constexpr int kKeptChannels = 2;
constexpr float kHalf8 = 128.0F;
constexpr float kHalf16 = 32768.0F;
constexpr std::size_t kChunkFrames = 4096;

// 8-bit samples are unsigned around 128, so 0 gives -1, 128 gives 0 and 255 gives 127 / 128.
// 16-bit ones are signed, and -32768 gives -1.
float Sample(std::span<const std::uint8_t> data, std::size_t at, int bits) {
    if (bits == 8) {
        return (static_cast<float>(data[at]) - kHalf8) / kHalf8;
    }
    return static_cast<float>(static_cast<std::int16_t>(LoadLe16(&data[at]))) / kHalf16;
}

struct SoundFileCloser {
    void operator()(SNDFILE* sound) const { sf_close(sound); }
};

}  // namespace

std::vector<float> MonoSamples(std::span<const std::uint8_t> data, int channels, int bits) {
    const auto bytesPerSample = static_cast<std::size_t>(bits / 8);
    const std::size_t frameBytes = bytesPerSample * static_cast<std::size_t>(channels);
    // The division drops a trailing partial frame: 10 bytes of 16-bit stereo make 10 / 4 = 2
    // frames. A frame size of 0 gives an empty result instead of a division by zero.
    std::vector<float> samples(frameBytes == 0 ? 0 : data.size() / frameBytes);
    for (std::size_t frame = 0; frame < samples.size(); ++frame) {
        float sum = 0.0F;
        for (int channel = 0; channel < channels; ++channel) {
            sum += Sample(data,
                          frame * frameBytes + static_cast<std::size_t>(channel) * bytesPerSample,
                          bits);
        }
        samples[frame] = sum / static_cast<float>(channels);
    }
    return samples;
}

std::optional<MonoSound> DecodeMonoFloat(const std::string& path, std::size_t mostFrames) {
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, SoundFileCloser> sound(sf_open(path.c_str(), SFM_READ, &info));
    if (!sound || info.channels < 1 || info.samplerate < 1) {
        return std::nullopt;
    }
    const auto channels = static_cast<std::size_t>(info.channels);
    const std::size_t kept = std::min<std::size_t>(channels, kKeptChannels);
    MonoSound result;
    result.sampleRate = static_cast<std::uint32_t>(info.samplerate);
    // libsndfile writes all the channels interleaved, so the chunk needs room for those that are
    // not kept too.
    std::vector<float> chunk(kChunkFrames * channels);
    for (;;) {
        const sf_count_t got =
            sf_readf_float(sound.get(), chunk.data(), static_cast<sf_count_t>(kChunkFrames));
        if (got <= 0) {
            break;
        }
        // samples.size() never exceeds mostFrames, because this test runs before a chunk is added,
        // so the subtraction cannot wrap. Exactly mostFrames frames are still accepted.
        if (static_cast<std::size_t>(got) > mostFrames - result.samples.size()) {
            return std::nullopt;
        }
        for (std::size_t frame = 0; frame < static_cast<std::size_t>(got); ++frame) {
            float sum = 0.0F;
            for (std::size_t channel = 0; channel < kept; ++channel) {
                // A float file may hold anything; what is not a number is silence.
                const float sample = chunk[frame * channels + channel];
                sum += std::isfinite(sample) ? sample : 0.0F;
            }
            result.samples.push_back(sum / static_cast<float>(kept));
        }
    }
    return result;
}

}  // namespace wavfile
