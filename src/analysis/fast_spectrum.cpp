#include "analysis/fast_spectrum.h"

#include <algorithm>
#include <cmath>

#include "analysis/fast_transform.h"
#include "analysis/hamming_window.h"
#include "analysis/transform_size.h"
#include "analysis/twiddle_table.h"

namespace analysis {

namespace {

template <int bits>
int SampleAt(const std::uint8_t* bytes) {
    if constexpr (bits == 8) {
        return static_cast<int>(bytes[0]) - 128;
    } else {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
    }
}

// The window rounded to double times each sample, stored at the bit-reversed
// place the transform reads it from; returns the sum of squares of the windowed
// samples, which scales the bound. The sum is taken in four parts, so that the
// additions need not wait for one another; its bound holds for any order.
template <int bits>
double WindowReversed(const std::uint8_t* first, std::size_t stride,
                      std::span<const WindowValue> window, std::span<const std::int32_t> reversal,
                      double* re) {
    const auto windowAt = [&](std::size_t i) {
        const double windowed = window[i].high * SampleAt<bits>(first + i * stride);
        re[reversal[i]] = windowed;
        return windowed * windowed;
    };
    double part0 = 0.0;
    double part1 = 0.0;
    double part2 = 0.0;
    double part3 = 0.0;
    std::size_t i = 0;
    for (; i + 4 <= window.size(); i += 4) {
        part0 += windowAt(i);
        part1 += windowAt(i + 1);
        part2 += windowAt(i + 2);
        part3 += windowAt(i + 3);
    }
    for (; i < window.size(); ++i) {
        part0 += windowAt(i);
    }
    return (part0 + part1) + (part2 + part3);
}

}  // namespace

FastSpectrum::FastSpectrum(std::int32_t capacity)
    : re_(static_cast<std::size_t>(capacity)),
      im_(static_cast<std::size_t>(capacity)),
      amp_(static_cast<std::size_t>(capacity / 2)) {}

bool FastSpectrum::Compute(std::int32_t n, std::span<const std::uint8_t> frame, int channel,
                           int channels, int bits, std::int32_t bins) {
    const int transformBits = TransformBits(n);
    if (transformBits == 0 || static_cast<std::size_t>(n) > re_.size() ||
        (bits != 8 && bits != 16) || channel < 0 || channel >= channels) {
        return false;
    }
    const auto bytesPerSample = static_cast<std::size_t>(bits / 8);
    const std::size_t stride = static_cast<std::size_t>(channels) * bytesPerSample;
    const std::size_t needed = (static_cast<std::size_t>(n) - 1) * stride +
                               static_cast<std::size_t>(channel) * bytesPerSample + bytesPerSample;
    if (frame.size() < needed) {
        return false;
    }
    const std::uint8_t* first = frame.data() + static_cast<std::size_t>(channel) * bytesPerSample;
    const std::span<const WindowValue> window = HammingTable(n);
    const std::span<const std::int32_t> reversal = ReversalTable(transformBits);
    const double sumOfSquares =
        bits == 8 ? WindowReversed<8>(first, stride, window, reversal, re_.data())
                  : WindowReversed<16>(first, stride, window, reversal, re_.data());

    half_ = static_cast<std::size_t>(std::clamp(bins, 0, n / 2));
    FastTransform(transformBits, re_.data(), im_.data(), static_cast<std::int32_t>(half_));

    // 1/n is a power of two: the product is the exact quotient.
    const double reciprocal = 1.0 / n;
    for (std::size_t k = 0; k < half_; ++k) {
        amp_[k] = std::sqrt(re_[k] * re_[k] + im_[k] * im_[k]) * reciprocal;
    }
    bound_ = BoundOfMagnitudes(transformBits, sumOfSquares);
    return true;
}

}  // namespace analysis
