/*
 * Draws sample data as lines on a canvas, around one baseline for mono and one per channel for
 * stereo. DrawWave checks the layout, cuts the buffer to whole sample frames, works out the
 * vertical scale and runs DrawWave8 or DrawWave16 once for each channel. Those two step through
 * the interleaved bytes with a stride, so that the samples of the other channel are passed over.
 * The pen colour is canvas state, set before the trace it belongs to.
 */
#include "views/wave_trace.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/rounding.h"

namespace views {

namespace {

// Samples 1 .. kClipTestEnd − 1 of a 16-bit trace are checked for clipping.
constexpr std::int32_t kClipTestEnd = 20;
constexpr int kClipLevel = 32000;

// How many samples of `width` bytes, `stride` bytes apart, fit wholly in
// `bytes`, capped at the `n` the trace asks for.
std::int32_t DrawableSamples(std::int32_t n, std::size_t bytes, std::size_t width,
                             std::size_t stride) {
    // The test against width also keeps the unsigned subtraction below from wrapping round.
    if (n <= 0 || stride == 0 || bytes < width) {
        return 0;
    }
    // The last sample needs only its own width, not a full stride: 10 bytes with width 2 and
    // stride 4 give (10 - 2) / 4 + 1 = 3 samples, at bytes 0, 4 and 8.
    const std::size_t fitting = (bytes - width) / stride + 1;
    return static_cast<std::int32_t>(std::min<std::size_t>(fitting, static_cast<std::size_t>(n)));
}

int Column(std::int32_t i, double xStep) {
    return common::RoundEven32(i * xStep);
}

std::int16_t Sample16(std::span<const std::uint8_t> samples, std::size_t index) {
    const auto low = static_cast<std::uint16_t>(samples[index]);
    const auto high = static_cast<std::uint16_t>(samples[index + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

}  // namespace

void DrawWave8(std::int32_t n, std::span<const std::uint8_t> samples, double s0, double baseline,
               int step, int gain, Canvas& canvas) {
    const auto stride = static_cast<std::size_t>(step);
    const std::int32_t count = DrawableSamples(n, samples.size(), 1, stride);
    if (count == 0) {
        return;
    }
    // A count above 0 implies that n is above 0, so this division is sound.
    const double xStep = static_cast<double>(canvas.Width()) / n;
    // On a canvas 256 high DrawWave passes s0 = 256 / 256 / 2 = 0.5, so at gain 1 a sample of 0
    // lies 128 * 0.5 = 64 rows from the baseline.
    const double scale = gain * s0;
    auto row = [&](std::int32_t i) {
        return common::RoundEven32(baseline +
                                   (128 - samples[static_cast<std::size_t>(i) * stride]) * scale);
    };
    canvas.MoveTo(0, row(0));
    for (std::int32_t i = 1; i < count; ++i) {
        canvas.LineTo(Column(i, xStep), row(i));
    }
}

bool DrawWave16(std::int32_t n, std::span<const std::uint8_t> samples, double s0, double baseline,
                int step, int gain, Canvas& canvas) {
    // step counts samples, while the stride is in bytes, two to a sample.
    const std::size_t stride = static_cast<std::size_t>(step) * 2;
    const std::int32_t count = DrawableSamples(n, samples.size(), 2, stride);
    if (count == 0) {
        return true;
    }
    const double xStep = static_cast<double>(canvas.Width()) / n;
    const double scale = gain * s0;
    canvas.MoveTo(0, common::RoundEven32(baseline - Sample16(samples, 0) * scale));
    for (std::int32_t i = 1; i < count; ++i) {
        const int v = Sample16(samples, static_cast<std::size_t>(i) * stride);
        if (i < kClipTestEnd && v > kClipLevel) {
            return false;
        }
        canvas.LineTo(Column(i, xStep), common::RoundEven32(baseline - v * scale));
    }
    return true;
}

bool DrawWave(std::int32_t n, std::span<const std::uint8_t> frame, int channels, int bits, int gain,
              Canvas& canvas) {
    canvas.SetPenColour(common::colours::kRed);
    const bool mono = channels == 1;
    const bool stereo = channels == 2;
    // False is kept for a clipped trace, so an unsupported layout returns true. Past this test
    // frameBytes cannot be 0.
    if ((!mono && !stereo) || (bits != 8 && bits != 16)) {
        return true;
    }
    const std::size_t sampleBytes = static_cast<std::size_t>(bits) / 8;
    const std::size_t frameBytes = sampleBytes * static_cast<std::size_t>(channels);
    // Cut a trailing partial sample frame, so both channels end at the same frame.
    const std::span<const std::uint8_t> whole = frame.first(frame.size() / frameBytes * frameBytes);
    // 2^-bits by halving, as exact as a power of two can be.
    const double s0 = canvas.Height() * std::ldexp(1.0, -bits) / 2;
    const double height = canvas.Height();

    auto trace = [&](std::span<const std::uint8_t> samples, double baseline) {
        if (bits == 8) {
            DrawWave8(n, samples, s0, baseline, channels, gain, canvas);
            return true;
        }
        return DrawWave16(n, samples, s0, baseline, channels, gain, canvas);
    };

    if (mono) {
        return trace(whole, height / 2.0);
    }
    // The first result is held back rather than returned at once, so the second channel is drawn
    // even when the first one clipped.
    const bool firstOk = trace(whole, height / 3.0);
    canvas.SetPenColour(common::colours::kBlue);
    // The second channel starts one sample into the frame. The min keeps the offset inside the
    // span when no whole frame is there.
    const bool secondOk =
        trace(whole.subspan(std::min(sampleBytes, whole.size())), 2 * height / 3.0);
    return firstOk && secondOk;
}

}  // namespace views
