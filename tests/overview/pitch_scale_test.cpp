/*
 * Checks that equal frequency ratios take equal heights, with the highest pitch at the top.
 */
#include "overview/pitch_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(PitchScaleTest, OctavesAreEvenlySpaced) {
    // 1760 / 55 is 32, five octaves over 500 pixels, so each octave takes 100.
    const overview::PitchScale scale{55.0, 1760.0, 0, 500};
    EXPECT_DOUBLE_EQ(scale.Y(1760.0), 0.0);
    EXPECT_DOUBLE_EQ(scale.Y(55.0), 500.0);
    EXPECT_NEAR(scale.Y(440.0) - scale.Y(880.0), 100.0, 1e-9);
    EXPECT_NEAR(scale.Y(110.0) - scale.Y(220.0), 100.0, 1e-9);
}

}  // namespace
