/*
 * Turns interleaved sample bytes of one channel into windowed doubles in fftIn. The positions of
 * the first and last sample are checked up front; when both lie inside the data and a window table
 * exists, a tight loop with a fixed stride does the work. Otherwise each sample is located and
 * checked by itself, and one outside the data counts as 0.
 */
#include "analysis/window_channel.h"

#include <optional>

#include "analysis/hamming_window.h"

namespace analysis {

namespace {

// The first byte of a sample, or nothing when the sample does not lie wholly
// inside the data (also when the position itself does not fit in 64 bits).
std::optional<std::size_t> SampleStart(std::size_t dataSize, std::int64_t offset,
                                       std::int64_t frame, int channel, int channels,
                                       int bytesPerSample) {
    // Computes offset + (frame * channels + channel) * bytesPerSample, with each step checked
    // because signed overflow would be undefined. With offset 0, frame 3 of the second channel in
    // 16-bit stereo starts at (3 * 2 + 1) * 2 = 14.
    std::int64_t sampleIndex = 0;
    std::int64_t byteInFrame = 0;
    std::int64_t start = 0;
    if (__builtin_mul_overflow(frame, channels, &sampleIndex) ||
        __builtin_add_overflow(sampleIndex, channel, &sampleIndex) ||
        __builtin_mul_overflow(sampleIndex, bytesPerSample, &byteInFrame) ||
        __builtin_add_overflow(offset, byteInFrame, &start)) {
        return std::nullopt;
    }
    // The start is compared with the size before the subtraction, which is unsigned and would wrap
    // otherwise. With 15 bytes of data, a 16-bit sample at 14 has one byte left and is refused.
    if (start < 0 || static_cast<std::uint64_t>(start) > dataSize ||
        dataSize - static_cast<std::uint64_t>(start) < static_cast<std::uint64_t>(bytesPerSample)) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(start);
}

int ReadSample(std::span<const std::uint8_t> data, std::size_t start, int bits) {
    if (bits == 8) {
        // Moves the unsigned midpoint to zero: 0 becomes -128, 128 becomes 0 and 255 becomes 127.
        return static_cast<int>(data[start]) - 128;
    }
    const auto raw = static_cast<std::uint16_t>(data[start] | (data[start + 1] << 8));
    return static_cast<std::int16_t>(raw);
}

// The window times every sample, when all n samples lie inside the data and the
// window comes from the table: the stride is fixed and no sample needs a check.
template <int bits>
void WindowWholeFrame(const std::uint8_t* first, std::size_t stride,
                      std::span<const WindowValue> window, double* windowed) {
    const auto n = window.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* bytes = first + i * stride;
        int sample = 0;
        // The depth is a template argument, so this choice is settled at compile time and costs
        // the loop nothing.
        if constexpr (bits == 8) {
            sample = static_cast<int>(bytes[0]) - 128;
        } else {
            sample =
                static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
        }
        windowed[i] = static_cast<double>(window[i].Value() * sample);
    }
}

}  // namespace

void WindowChannel(SpectrumBuffers& buffers, std::int32_t n, std::span<const std::uint8_t> data,
                   std::int64_t offset, int channel, int channels, int bits) {
    if ((bits != 8 && bits != 16) || n < 2 || n > buffers.Capacity()) {
        return;
    }
    const int bytesPerSample = bits / 8;
    const std::span<const WindowValue> table = HammingTable(n);
    const std::optional<std::size_t> first =
        SampleStart(data.size(), offset, 0, channel, channels, bytesPerSample);
    // Positions change linearly with the frame number, so when the first and last samples fit, all
    // those between them do too.
    const bool wholeFrame =
        first && SampleStart(data.size(), offset, n - 1, channel, channels, bytesPerSample);
    if (wholeFrame && !table.empty()) {
        const auto stride = static_cast<std::size_t>(channels * bytesPerSample);
        if (bits == 8) {
            WindowWholeFrame<8>(data.data() + *first, stride, table, buffers.fftIn.data());
        } else {
            WindowWholeFrame<16>(data.data() + *first, stride, table, buffers.fftIn.data());
        }
        return;
    }
    for (std::int32_t i = 0; i < n; ++i) {
        const std::optional<std::size_t> start =
            SampleStart(data.size(), offset, i, channel, channels, bytesPerSample);
        const int sample = start ? ReadSample(data, *start, bits) : 0;
        // Without a table for this n, the window value is computed for each sample.
        const long double window =
            table.empty() ? HammingValue(i, n) : table[static_cast<std::size_t>(i)].Value();
        buffers.fftIn[static_cast<std::size_t>(i)] = static_cast<double>(window * sample);
    }
}

}  // namespace analysis
