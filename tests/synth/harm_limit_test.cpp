#include "synth/harm_limit.h"

#include <gtest/gtest.h>

namespace {

struct HarmLimitCase {
    std::uint32_t rate;
    std::int32_t base;
    std::int32_t limit;
};

class HarmLimitTest : public testing::TestWithParam<HarmLimitCase> {};

TEST_P(HarmLimitTest, KeepsHarmonicsAtOrBelowHalfTheRate) {
    const HarmLimitCase c = GetParam();
    EXPECT_EQ(synth::ComputeHarmLimit(c.rate, c.base), c.limit)
        << "rate " << c.rate << ", base " << c.base;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HarmLimitTest,
    testing::Values(HarmLimitCase{22050, 100, 20}, HarmLimitCase{22050, 440, 20},
                    HarmLimitCase{22050, 1000, 11}, HarmLimitCase{22050, 2000, 5},
                    HarmLimitCase{44100, 2000, 11}, HarmLimitCase{8000, 2000, 2},
                    HarmLimitCase{22050, 1, 20},
                    // A base below 1 Hz counts as 1 Hz instead of dividing by zero.
                    HarmLimitCase{22050, 0, 20}, HarmLimitCase{22050, -5, 20},
                    // Odd rates: half the rate goes to its even neighbour first.
                    HarmLimitCase{11, 2, 3},       // 5.5 -> 6, not 5 (which would give 2)
                    HarmLimitCase{13, 7, 0},       // 6.5 -> 6, not 7 (which would give 1)
                    HarmLimitCase{4001, 2001, 0},  // 2000.5 -> 2000, not 2001
                    HarmLimitCase{4003, 1001, 2},  // 2001.5 -> 2002, not 2001
                    HarmLimitCase{0, 1, 0}, HarmLimitCase{4294967295u, 1, 20}));

}  // namespace
