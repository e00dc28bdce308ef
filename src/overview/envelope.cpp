/*
 * Reduces interleaved samples to the lowest and highest value per channel and pixel column,
 * looking at the stop flag before each column, so that columns not reached keep the zero range
 * they were allocated with.
 */
#include "overview/envelope.h"

#include <algorithm>

namespace overview {

namespace {

float SampleAt(const std::uint8_t* bytes, std::int32_t bits) {
    if (bits == 8) {
        // Unsigned samples rest at 128: 0 becomes -1 and 255 about 0.992.
        return (static_cast<float>(bytes[0]) - 128.0F) / 128.0F;
    }
    // Low byte first; the cast brings back the sign, so the bytes 0xFF 0xFF read as -1.
    const auto value = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
    return static_cast<float>(value) / 32768.0F;
}

}  // namespace

std::vector<std::vector<ColumnRange>> ComputeEnvelope(std::span<const std::uint8_t> sound,
                                                      std::int32_t channels, std::int32_t bits,
                                                      int columns, const std::atomic<bool>& stop) {
    std::vector<std::vector<ColumnRange>> envelope(
        static_cast<std::size_t>(std::max(channels, 0)),
        std::vector<ColumnRange>(static_cast<std::size_t>(std::max(columns, 0))));
    const std::int64_t sampleBytes = bits / 8;
    const std::int64_t frameBytes = sampleBytes * channels;
    if (frameBytes <= 0 || columns <= 0) {
        return envelope;
    }
    const std::int64_t sampleFrames = static_cast<std::int64_t>(sound.size()) / frameBytes;
    for (int column = 0; column < columns; ++column) {
        if (stop.load(std::memory_order_relaxed)) {
            break;
        }
        const std::int64_t first = sampleFrames * column / columns;
        // With more columns than sample frames a slice could be empty, so it takes at least one
        // frame: 3 frames over 6 columns give columns 0 and 1 both frame 0.
        const std::int64_t end = std::max(first + 1, sampleFrames * (column + 1) / columns);
        for (std::int32_t channel = 0; channel < channels; ++channel) {
            // Starts inverted, so the first sample sets both ends; a slice without frames stays
            // inverted and becomes the zero range below.
            ColumnRange range{1.0F, -1.0F};
            for (std::int64_t frame = first; frame < std::min(end, sampleFrames); ++frame) {
                const float v =
                    SampleAt(sound.data() + frame * frameBytes + channel * sampleBytes, bits);
                range.low = std::min(range.low, v);
                range.high = std::max(range.high, v);
            }
            envelope[static_cast<std::size_t>(channel)][static_cast<std::size_t>(column)] =
                range.low <= range.high ? range : ColumnRange{};
        }
    }
    return envelope;
}

}  // namespace overview
