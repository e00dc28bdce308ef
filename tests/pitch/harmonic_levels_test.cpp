/*
 * Builds tones from partials of known level and checks that HarmonicLevels reads those levels back
 * on a scale where the strongest partial is 100. ToneOf turns a case into one second of sound, and
 * the parameterised test measures it at its middle. Silence is tested apart, as it has no
 * strongest partial to scale by.
 */
#include "pitch/harmonic_levels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "pitch/test_tones.h"

namespace {

// Partials beyond the end of levels are absent and expected to read 0. In each case the strongest
// level is 100, which the relative scale of the result needs.
struct LevelsCase {
    const char* what;
    double hz;
    double rate;
    // Partials 1, 2, ... and their levels against the strongest, 0 ... 100.
    std::vector<double> levels;
    // Partial k at k·hz·√(1 + B k²), as a stiff string has them.
    double stretch = 0.0;
};

std::vector<float> ToneOf(const LevelsCase& tone) {
    std::vector<float> samples(static_cast<std::size_t>(tone.rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / tone.rate;
        double value = 0.0;
        for (std::size_t k = 1; k <= tone.levels.size(); ++k) {
            const double n = static_cast<double>(k);
            const double hz = n * tone.hz * std::sqrt(1.0 + tone.stretch * n * n);
            // Level 100 becomes an amplitude of 0.25. The common factor does not affect the
            // expected values, because the result is relative to the strongest partial.
            value += tone.levels[k - 1] / 400.0 * std::sin(2.0 * std::numbers::pi * hz * t);
        }
        samples[i] = static_cast<float>(value);
    }
    return samples;
}

class HarmonicLevelsTest : public ::testing::TestWithParam<LevelsCase> {};

TEST_P(HarmonicLevelsTest, ReadsEachPartialNearItsMultiple) {
    const LevelsCase& tone = GetParam();
    const std::vector<float> sound = ToneOf(tone);
    // Measuring at the middle leaves half a second of tone on either side.
    const common::PerHarmonic<double> levels = pitch::HarmonicLevels(
        sound, static_cast<std::int64_t>(sound.size() / 2), tone.hz, tone.rate);
    for (int k = 1; k <= common::kHarmonicCount; ++k) {
        // The result is indexed from harmonic 1, the vector of the case from 0. A harmonic at or
        // above half the rate cannot be represented and is expected to read 0.
        const auto index = static_cast<std::size_t>(k - 1);
        const bool present = index < tone.levels.size() && k * tone.hz < tone.rate / 2;
        EXPECT_NEAR(levels[k], present ? tone.levels[index] : 0.0, 1.0)
            << tone.what << ", harmonic " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tones, HarmonicLevelsTest,
    ::testing::Values(
        LevelsCase{"falling levels at 220 Hz", 220.0, 44100.0, {100, 50, 33, 25, 20, 17, 14}},
        LevelsCase{"a strong second harmonic at 41.2 Hz", 41.2, 44100.0, {60, 100, 0, 30}},
        LevelsCase{"odd harmonics at 147 Hz, 8 kHz", 147.0, 8000.0, {100, 0, 33, 0, 20, 0, 14}},
        LevelsCase{"a missing fundamental at 330 Hz", 330.0, 48000.0, {0, 100, 80}},
        LevelsCase{"every partial at 196 Hz, the highest above half the rate", 196.0, 8000.0,
                   std::vector<double>(20, 100.0)},
        // B = 0.00005: the twentieth partial lies 1 % sharp, a fifth of the
        // fundamental above 20 times it.
        LevelsCase{"a stiff string at 110 Hz",
                   110.0,
                   44100.0,
                   {100, 70, 50, 40, 30, 25, 20, 18, 16, 14, 12, 10, 9, 8, 7, 6, 5, 4, 3, 2},
                   0.00005}));

// Exact zeros are required: dividing by a strongest level of 0 would give NaN, which fails the
// comparison.
TEST(HarmonicLevelsSilenceTest, IsAllZero) {
    const std::vector<float> silence(8000, 0.0F);
    for (const double level : pitch::HarmonicLevels(silence, 4000, 200.0, 8000.0)) {
        EXPECT_EQ(level, 0.0);
    }
}

}  // namespace
