/*
 * Table test of BinLimit, which turns a frame size, a sample rate and an upper frequency into a
 * bin count. The expected values follow 2 * n * fftMaxFreq / rate, rounded half to even: 2 * 256 *
 * 8000 / 22050 = 185.76 gives 186.
 */
#include "analysis/bin_limit.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace analysis {
namespace {

// A zero or negative rate expects 0, and a quotient too large for 32 bits expects INT32_MAX.
struct BinLimitCase {
    std::int32_t n;
    std::int32_t rate;
    double fftMaxFreq;
    std::int32_t expected;
};

class BinLimitTest : public ::testing::TestWithParam<BinLimitCase> {};

TEST_P(BinLimitTest, GivesRoundedTwiceTheBinOfTheUpperFrequency) {
    const BinLimitCase& c = GetParam();
    EXPECT_EQ(BinLimit(c.n, c.rate, c.fftMaxFreq), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BinLimitTest,
    ::testing::Values(BinLimitCase{2048, 22050, 2000.0, 372},  // 371.52
                      BinLimitCase{2048, 22050, 250.0, 46},    // 46.44
                      BinLimitCase{256, 22050, 8000.0, 186},
                      BinLimitCase{2048, 22050, 20000.0, 3715},  // beyond N: the caller clamps
                      BinLimitCase{2, 8, 5.0, 2},                // 2.5: half to even
                      BinLimitCase{2, 8, 7.0, 4},                // 3.5: half to even
                      BinLimitCase{2048, 0, 2000.0, 0},          // broken file: no division by 0
                      BinLimitCase{2048, -44100, 2000.0, 0},
                      BinLimitCase{8192, 1, 1e300, INT32_MAX}));  // saturates

}  // namespace
}  // namespace analysis
