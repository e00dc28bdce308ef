/*
 * Turns raw PCM bytes into one channel of floats: SampleAt decodes a single sample, and
 * MonoSamples sums and averages those of a frame.
 */
#include "tuner/pcm_samples.h"

namespace tuner {

namespace {

float SampleAt(const std::uint8_t* at, int bits) {
    if (bits == 8) {
        return (static_cast<float>(at[0]) - 128.0F) / 128.0F;
    }
    // The cast restores the sign: bytes 0xFF 0xFF make 65535, which becomes -1.
    const auto value = static_cast<std::int16_t>(at[0] | (at[1] << 8));
    return static_cast<float>(value) / 32768.0F;
}

}  // namespace

std::vector<float> MonoSamples(std::span<const std::uint8_t> bytes, int bits, int channels) {
    if ((bits != 8 && bits != 16) || channels <= 0) {
        return {};
    }
    const auto sampleBytes = static_cast<std::size_t>(bits / 8);
    const std::size_t frameBytes = sampleBytes * static_cast<std::size_t>(channels);
    // An incomplete last frame is dropped: 10 bytes of 16-bit stereo give 2 frames. The check
    // above keeps the divisor from being zero.
    std::vector<float> samples(bytes.size() / frameBytes);
    for (std::size_t frame = 0; frame < samples.size(); ++frame) {
        float sum = 0.0F;
        for (std::size_t channel = 0; channel < static_cast<std::size_t>(channels); ++channel) {
            sum += SampleAt(bytes.data() + frame * frameBytes + channel * sampleBytes, bits);
        }
        samples[frame] = sum / static_cast<float>(channels);
    }
    return samples;
}

}  // namespace tuner
