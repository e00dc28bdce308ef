/*
 * Checks the life of the five spectrum buffers: allocation, refusal, failure part of the way
 * through, and the clearing of the noise floor. The failure tests start from buffers that are
 * already allocated, so they show that old contents are released too. Allocation failures are
 * produced by a countdown shared by the whole program, which has to be armed directly before the
 * call under test.
 */
#include "analysis/spectrum_buffers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

#include "analysis/noise_floor.h"
#include "failing_allocation.h"

namespace analysis {
namespace {

// Complex values are compared part by part, and if constexpr keeps the branch for the other type
// from being compiled. Negative zero also counts as zero here.
template <typename T>
bool AllZero(const std::vector<T>& values) {
    return std::all_of(values.begin(), values.end(), [](const T& v) {
        if constexpr (std::is_same_v<T, Complex>) {
            return v.re == 0.0 && v.im == 0.0;
        } else {
            return v == 0.0;
        }
    });
}

TEST(AllocateSpectrumBuffers, GivesFiveZeroFilledBuffersOfTheRequestedSize) {
    SpectrumBuffers buffers;
    EXPECT_FALSE(buffers.Present());
    EXPECT_EQ(buffers.Capacity(), 0);

    ASSERT_TRUE(AllocateSpectrumBuffers(buffers, 2048));
    EXPECT_TRUE(buffers.Present());
    EXPECT_EQ(buffers.Capacity(), 2048);
    // The real and the complex buffers need a loop each, because the pointers in one initializer
    // list must share a type.
    for (const auto* v : {&buffers.fftAmp, &buffers.fftAmpFil, &buffers.fftIn}) {
        EXPECT_EQ(v->size(), 2048U);
        EXPECT_TRUE(AllZero(*v));
    }
    for (const auto* v : {&buffers.fftWork, &buffers.fftOut}) {
        EXPECT_EQ(v->size(), 2048U);
        EXPECT_TRUE(AllZero(*v));
    }
}

TEST(AllocateSpectrumBuffers, ReleasesEveryBufferWhenAnyAllocationFails) {
    // One round for each of the five buffers, so the failure strikes with zero to four of the new
    // ones already in place.
    for (int failing = 1; failing <= 5; ++failing) {
        SpectrumBuffers buffers;
        ASSERT_TRUE(AllocateSpectrumBuffers(buffers, 256));
        // Armed only after the first allocation has succeeded, otherwise the setup would use up
        // the count.
        testing::FailAllocationAfter(failing);
        EXPECT_FALSE(AllocateSpectrumBuffers(buffers, 2048)) << "allocation " << failing;
        EXPECT_FALSE(buffers.Present());
        EXPECT_EQ(buffers.Capacity(), 0);
        EXPECT_TRUE(buffers.fftAmp.empty() && buffers.fftAmpFil.empty() && buffers.fftIn.empty() &&
                    buffers.fftWork.empty() && buffers.fftOut.empty())
            << "allocation " << failing;
    }
}

TEST(AllocateSpectrumBuffers, RefusesSizesBelowOne) {
    for (const std::int32_t n : {0, -1, INT32_MIN}) {
        SpectrumBuffers buffers;
        // Starting with buffers present shows that a refused size drops them instead of leaving
        // the old ones in use.
        ASSERT_TRUE(AllocateSpectrumBuffers(buffers, 16));
        EXPECT_FALSE(AllocateSpectrumBuffers(buffers, n));
        EXPECT_FALSE(buffers.Present());
    }
}

TEST(SpectrumBuffers, CapacityIsThatOfTheSmallestBuffer) {
    SpectrumBuffers buffers;
    ASSERT_TRUE(AllocateSpectrumBuffers(buffers, 64));
    // Shrinking one buffer is enough to lower the capacity, and emptying one makes the whole set
    // count as absent.
    buffers.fftOut.resize(32);
    EXPECT_EQ(buffers.Capacity(), 32);
    buffers.fftIn.clear();
    EXPECT_FALSE(buffers.Present());
    EXPECT_EQ(buffers.Capacity(), 0);
}

TEST(ClearNoiseFloor, ZeroesTheBinsBelowTheLimitWithinTheBuffer) {
    struct Case {
        std::int32_t limit;
        std::int32_t clearedBins;
    };
    // A negative limit clears nothing, and 5000 stops at the 64 bins that exist.
    for (const Case c : {Case{10, 10}, Case{0, 0}, Case{-5, 0}, Case{64, 64}, Case{5000, 64}}) {
        SpectrumBuffers buffers;
        ASSERT_TRUE(AllocateSpectrumBuffers(buffers, 64));
        // The filler is not zero, so bins that were cleared stand out from bins left alone.
        std::fill(buffers.fftAmpFil.begin(), buffers.fftAmpFil.end(), 7.0);
        ClearNoiseFloor(buffers, c.limit);
        for (std::int32_t k = 0; k < 64; ++k) {
            EXPECT_EQ(buffers.fftAmpFil[k], k < c.clearedBins ? 0.0 : 7.0)
                << "limit " << c.limit << " bin " << k;
        }
    }
}

TEST(ClearNoiseFloor, DoesNothingWithoutBuffers) {
    SpectrumBuffers buffers;
    ClearNoiseFloor(buffers, 100);
    EXPECT_FALSE(buffers.Present());
}

}  // namespace
}  // namespace analysis
