/*
 * Checks the reference transform from its index reversal up to whole frames. A fixture holds
 * buffers for 2048 points; tests write fftIn, call TransformFrame, and read fftOut for all n bins
 * and fftAmp for the lower half. Known inputs such as silence, a single impulse and two points pin
 * down sign and scale, while random frames check symmetry. The remaining tests cover what must
 * stay unwritten, both after a refused size and above the half of a smaller frame.
 */
#include "analysis/transform_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>

#include "analysis/window_channel.h"

namespace analysis {
namespace {

struct BitReverseCase {
    std::int32_t m, f, j, expected;
};

// The index has m bits, of which the top f are kept and reversed. With m = 4 and f = 2, 1000 keeps
// 10 and gives 01; with f = 0 nothing is kept and the result is 0. For 13 bits, 1 moves to the top
// place, 4096.
TEST(BitReverse, ReversesTheTopBitsOfTheIndex) {
    for (const BitReverseCase c :
         {BitReverseCase{3, 3, 1, 4}, BitReverseCase{3, 3, 3, 6}, BitReverseCase{3, 3, 6, 3},
          BitReverseCase{3, 3, 0, 0}, BitReverseCase{4, 2, 0b1000, 0b01},  // top bits 10
          BitReverseCase{4, 2, 0b0111, 0b10},                              // top bits 01
          BitReverseCase{4, 1, 0b1011, 1}, BitReverseCase{4, 0, 15, 0},
          BitReverseCase{13, 13, 1, 4096}}) {
        EXPECT_EQ(BitReverse(c.m, c.f, c.j), c.expected) << c.m << " " << c.f << " " << c.j;
    }
}

class TransformFrameTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(AllocateSpectrumBuffers(buffers, 2048)); }

    // Writes only the first n inputs and leaves the rest as they were. The fixed seed makes each
    // run repeat the same values.
    void FillRandomInput(std::int32_t n, unsigned seed) {
        std::mt19937_64 random(seed);
        std::uniform_real_distribution<double> sample(-30000.0, 30000.0);
        for (std::int32_t i = 0; i < n; ++i) {
            buffers.fftIn[i] = sample(random);
        }
    }

    SpectrumBuffers buffers;
};

TEST_F(TransformFrameTest, SilenceGivesExactZeros) {
    struct Silence {
        int bits;
        std::uint8_t byte;
    };
    // Silence in unsigned 8-bit samples is the midpoint 128, not 0, so the window step has to
    // remove that offset exactly for the zeros to hold.
    for (const Silence silence : {Silence{8, 128}, Silence{16, 0}}) {
        FillRandomInput(2048, 1);  // stale content must not survive
        static_cast<void>(TransformFrame(buffers, 2048));
        // Two channels of 2048 samples take 4096 bytes at 8 bits and 8192 at 16.
        const std::vector<std::uint8_t> data(2048 * 2 * silence.bits / 8, silence.byte);
        WindowChannel(buffers, 2048, data, 0, 0, 2, silence.bits);
        ASSERT_TRUE(TransformFrame(buffers, 2048));
        for (std::int32_t k = 0; k < 2048; ++k) {
            ASSERT_EQ(buffers.fftOut[k].re, 0.0) << silence.bits << " bits, bin " << k;
            ASSERT_EQ(buffers.fftOut[k].im, 0.0) << silence.bits << " bits, bin " << k;
        }
        // Magnitudes exist only for the lower half of the bins, so the loop ends at 1024.
        for (std::int32_t k = 0; k < 1024; ++k) {
            ASSERT_EQ(buffers.fftAmp[k], 0.0) << silence.bits << " bits, bin " << k;
        }
    }
}

TEST_F(TransformFrameTest, RealFrameHasConjugateSymmetricSpectrum) {
    for (const std::int32_t n : {8, 256, 2048}) {
        FillRandomInput(n, static_cast<unsigned>(n));
        ASSERT_TRUE(TransformFrame(buffers, n));
        const double tolerance = 1e-9;
        EXPECT_NEAR(buffers.fftOut[0].im, 0.0, tolerance);
        // Bin 0 has no partner within the frame and is checked on its own above. Bin n / 2 is its
        // own partner, which forces its imaginary part to about zero.
        for (std::int32_t k = 1; k < n; ++k) {
            EXPECT_NEAR(buffers.fftOut[n - k].re, buffers.fftOut[k].re, tolerance) << n << " " << k;
            EXPECT_NEAR(buffers.fftOut[n - k].im, -buffers.fftOut[k].im, tolerance)
                << n << " " << k;
        }
        for (std::int32_t k = 0; k < n / 2; ++k) {
            EXPECT_NEAR(buffers.fftAmp[k], std::hypot(buffers.fftOut[k].re, buffers.fftOut[k].im),
                        tolerance);
        }
    }
}

TEST_F(TransformFrameTest, ExponentIsPositiveAndResultIsDividedByN) {
    const std::int32_t n = 256;
    const double a = 3.0;
    for (const std::int32_t p : {1, 5}) {
        std::fill_n(buffers.fftIn.begin(), n, 0.0);
        // A single value a at position p turns into a / n times a rotation by 2 pi p k / n, so
        // each bin shows the sign and the scale directly. Every real part at bin 0 is 3 / 256,
        // about 0.0117.
        buffers.fftIn[p] = a;
        ASSERT_TRUE(TransformFrame(buffers, n));
        for (std::int32_t k = 0; k < n; ++k) {
            const double angle = 2.0 * std::numbers::pi * p * k / n;
            EXPECT_NEAR(buffers.fftOut[k].re, a / n * std::cos(angle), 1e-15) << p << " " << k;
            EXPECT_NEAR(buffers.fftOut[k].im, a / n * std::sin(angle), 1e-15) << p << " " << k;
        }
    }
    // The last round had p = 5, so bin 1 sits at a small positive angle, 10 pi / 256. A negative
    // exponent would make this value negative.
    EXPECT_GT(buffers.fftOut[1].im, 0.0);
}

// The results are half the sum and half the difference: (5 + 3) / 2 = 4 and (5 - 3) / 2 = 1.
TEST_F(TransformFrameTest, TwoPointsRunOnlyTheFinalPass) {
    buffers.fftIn[0] = 5.0;
    buffers.fftIn[1] = 3.0;
    ASSERT_TRUE(TransformFrame(buffers, 2));
    EXPECT_EQ(buffers.fftOut[0].re, 4.0);
    EXPECT_EQ(buffers.fftOut[1].re, 1.0);
    EXPECT_EQ(buffers.fftOut[0].im, 0.0);
    EXPECT_NEAR(buffers.fftOut[1].im, 0.0, 1e-15);
    EXPECT_EQ(buffers.fftAmp[0], 4.0);
    EXPECT_EQ(buffers.fftWork[0].re, 5.0);  // the loaded input, untouched by a pass
    EXPECT_EQ(buffers.fftWork[1].re, 3.0);
}

TEST_F(TransformFrameTest, RefusedSizesWriteNothing) {
    SpectrumBuffers small;
    ASSERT_TRUE(AllocateSpectrumBuffers(small, 256));
    struct Refusal {
        SpectrumBuffers* target;
        std::int32_t n;
    };
    // The sizes fail for different reasons: 1, 0 and the negative ones are too small, 3 to 3000
    // are not powers of two, and 4096, 16384 and 512 exceed the buffers they are tried on.
    for (const Refusal r :
         {Refusal{&buffers, 1}, Refusal{&buffers, 3}, Refusal{&buffers, 100},
          Refusal{&buffers, 300}, Refusal{&buffers, 1000}, Refusal{&buffers, 3000},
          Refusal{&buffers, 0}, Refusal{&buffers, -2}, Refusal{&buffers, 4096},
          Refusal{&small, 512}, Refusal{&buffers, 16384}, Refusal{&buffers, INT32_MIN}}) {
        SpectrumBuffers& target = *r.target;
        // Each buffer gets its own filler, so a stray write or a copy from one buffer to another
        // would show.
        std::fill(target.fftIn.begin(), target.fftIn.end(), 1.5);
        std::fill(target.fftAmp.begin(), target.fftAmp.end(), 2.5);
        std::fill(target.fftWork.begin(), target.fftWork.end(), Complex{3.5, 4.5});
        std::fill(target.fftOut.begin(), target.fftOut.end(), Complex{5.5, 6.5});
        // A full copy of the vectors, taken before the call to compare against afterwards.
        const SpectrumBuffers before = target;
        EXPECT_FALSE(TransformFrame(target, r.n)) << r.n;
        EXPECT_EQ(target.fftIn, before.fftIn) << r.n;
        EXPECT_EQ(target.fftAmp, before.fftAmp) << r.n;
        // The complex buffers are compared as raw bytes, which needs no equality operator for
        // Complex.
        EXPECT_EQ(std::memcmp(target.fftWork.data(), before.fftWork.data(),
                              target.fftWork.size() * sizeof(Complex)),
                  0)
            << r.n;
        EXPECT_EQ(std::memcmp(target.fftOut.data(), before.fftOut.data(),
                              target.fftOut.size() * sizeof(Complex)),
                  0)
            << r.n;
    }
}

TEST_F(TransformFrameTest, SmallerFrameLeavesTheHigherMagnitudesOfTheEarlierOne) {
    FillRandomInput(2048, 7);
    ASSERT_TRUE(TransformFrame(buffers, 2048));
    // This has to be a copy, since the second transform writes into the same fftAmp.
    const std::vector<double> large = buffers.fftAmp;
    FillRandomInput(256, 8);
    ASSERT_TRUE(TransformFrame(buffers, 256));
    for (std::int32_t k = 0; k < 128; ++k) {
        EXPECT_NE(buffers.fftAmp[k], large[k]) << k;
    }
    // A frame of 256 points writes 128 magnitudes and does not clear the rest, so a reader must
    // limit itself to n / 2 bins of the latest frame.
    for (std::int32_t k = 128; k < 2048; ++k) {
        ASSERT_EQ(buffers.fftAmp[k], large[k]) << k;
    }
}

}  // namespace
}  // namespace analysis
