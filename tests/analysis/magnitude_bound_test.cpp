// The bound of the double-precision magnitudes against what really separates
// them from the exact ones: never exceeded, and not so loose that the fast path
// would decide little (the largest error stays under 5 % of the bound).

#include "analysis/magnitude_bound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <random>
#include <vector>

#include "analysis/fast_spectrum.h"
#include "analysis/transform_frame.h"
#include "analysis/transform_size.h"
#include "analysis/window_channel.h"
#include "support/sample_bytes.h"

namespace analysis {
namespace {

// The largest |fast - exact| / (relative * fast + absolute) over the bins of
// `frames` random 16-bit frames of n points.
double LargestShareOfTheBound(std::int32_t n, int frames, std::mt19937& random) {
    SpectrumBuffers buffers;
    EXPECT_TRUE(AllocateSpectrumBuffers(buffers, n));
    FastSpectrum fast(n);
    double largest = 0.0;
    std::uniform_int_distribution<int> sample(-32768, 32767);
    for (int frame = 0; frame < frames; ++frame) {
        std::vector<std::uint8_t> data;
        for (std::int32_t i = 0; i < n; ++i) {
            testsupport::AppendSample16(data, static_cast<std::int16_t>(sample(random)));
        }
        WindowChannel(buffers, n, data, 0, 0, 1, 16);
        EXPECT_TRUE(TransformFrame(buffers, n));
        EXPECT_TRUE(fast.Compute(n, data, 0, 1, 16, n / 2));
        const MagnitudeBound& bound = fast.Bound();
        for (std::int32_t k = 0; k < n / 2; ++k) {
            const double approximate = fast.Magnitudes()[static_cast<std::size_t>(k)];
            const double error =
                std::fabs(approximate - buffers.fftAmp[static_cast<std::size_t>(k)]);
            const double radius = bound.relative * approximate + bound.absolute;
            largest = std::max(largest, error / radius);
        }
    }
    return largest;
}

// From 8 points on the bound is mostly the transform's stages, each bounded for
// its worst case, and the errors stay far below it. At 2 and 4 points there
// are only a few roundings, and the window's (the fast path rounds the window
// to double first) comes within a few roundings of its bound.
TEST(MagnitudeBound, HoldsWithRoomOnRandomFramesOfEverySize) {
    std::mt19937 random(2024);
    for (int bits = 1; bits <= kMaxTransformBits; ++bits) {
        const std::int32_t n = std::int32_t{1} << bits;
        const double share = LargestShareOfTheBound(n, std::max(4, 65536 / n), random);
        SCOPED_TRACE("n " + std::to_string(n));
        EXPECT_LT(share, n >= 8 ? 0.05 : 0.25);
        std::cout << "n " << n << ": largest error " << share * 100 << " % of the bound\n";
    }
}

TEST(MagnitudeBound, GrowsWithTheFrameAndItsStages) {
    const MagnitudeBound silence = BoundOfMagnitudes(11, 0.0);
    EXPECT_GT(silence.absolute, 0.0);  // underflow is still covered
    EXPECT_LT(silence.absolute, 1e-290);
    const MagnitudeBound small = BoundOfMagnitudes(8, 1e6);
    const MagnitudeBound large = BoundOfMagnitudes(13, 1e6 * 32);  // the same rms
    EXPECT_GT(large.absolute, small.absolute);
    EXPECT_EQ(large.relative, small.relative);
    EXPECT_LT(large.absolute / std::sqrt(1e6 / 256), 1e-13);
}

}  // namespace
}  // namespace analysis
