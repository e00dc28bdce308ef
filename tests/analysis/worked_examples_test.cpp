// Whole frames of sine mixtures, 16-bit mono at 22050 Hz, windowed, transformed
// and searched for their pitch exactly as the program does it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "analysis/detect_pitch.h"
#include "analysis/interpolate_peak.h"
#include "common/harmonic_count.h"
#include "sound_frames.h"

namespace analysis {
namespace {

using testing::Sine;

// A height as the example states it: to the digits given, so within half a unit
// of its last digit.
struct BinHeight {
    std::int32_t bin;
    double height;
    double lastDigit;
};

// `recorded` must list its bins in rising order, since it is compared with maxima gathered in that
// order. The first entry of `fundamentalAndHarmonics` is taken as the fundamental. An empty
// `refinedFundamental` skips the interpolation check.
struct ExampleCase {
    const char* name;
    std::vector<Sine> sines;
    std::vector<BinHeight> recorded;                    // every local maximum above the threshold
    std::vector<std::int32_t> fundamentalAndHarmonics;  // bins left after the detection
    std::optional<double> refinedFundamental;
    std::int32_t pitch;
    common::PerHarmonic<std::int32_t> levels;
};

class WorkedExampleTest : public ::testing::TestWithParam<ExampleCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(AllocateSpectrumBuffers(buffers, 2048));
        ASSERT_TRUE(
            testing::AnalyseMono16(buffers, testing::SineFrame16(GetParam().sines, 2048), 2048));
    }

    SpectrumBuffers buffers;
    // Filled by position, so reordering the fields of DetectionSettings would silently change what
    // these numbers set.
    DetectionSettings settings{10.0, 58, 5, 2000.0, 2048, 22050, 22050, true};
};

TEST_P(WorkedExampleTest, SpectrumHasTheExpectedPeaks) {
    const ExampleCase& c = GetParam();
    std::vector<std::int32_t> maxima;
    // One bin is 22050 / 2048 = 10.77 Hz wide, so bins 6 to 371 span about 65 to 3994 Hz.
    for (std::int32_t i = 6; i < 372; ++i) {
        const double height = buffers.fftAmp[i];
        // Both comparisons are strict, so two equal neighbouring bins would not count as a
        // maximum.
        if (height > buffers.fftAmp[i - 1] && height > buffers.fftAmp[i + 1] && height > 10.0) {
            maxima.push_back(i);
        }
    }
    std::vector<std::int32_t> expectedBins;
    for (const BinHeight& peak : c.recorded) {
        expectedBins.push_back(peak.bin);
        // A height given as 23.8 with last digit 0.1 accepts 23.75 to 23.85.
        EXPECT_NEAR(buffers.fftAmp[peak.bin], peak.height, peak.lastDigit / 2)
            << "bin " << peak.bin;
    }
    // Comparing whole lists also catches a maximum the example does not mention.
    EXPECT_EQ(maxima, expectedBins);
    if (c.refinedFundamental) {
        const std::int32_t b = c.fundamentalAndHarmonics.front();
        EXPECT_NEAR(InterpolatePeak(b - 1, buffers.fftAmp[b - 1], b, buffers.fftAmp[b], b + 1,
                                    buffers.fftAmp[b + 1]),
                    *c.refinedFundamental, 0.0005);
    }
}

TEST_P(WorkedExampleTest, RealSoundGivesPitchAndHarmonicLevels) {
    const ExampleCase& c = GetParam();
    PeakTable table;
    std::int32_t pitch = 0;
    common::PerHarmonic<std::int32_t> levels{};
    // 55 is none of the expected levels, so a level that the detection fails to set is noticed,
    // including those expected to be 0.
    levels.Fill(55);
    ASSERT_EQ(DetectPitch(buffers, settings, table, pitch, levels), DetectOutcome::Harmonics);
    EXPECT_EQ(pitch, c.pitch);
    // This has to stop the test on a mismatch, because peakCount bounds the index into the
    // expected bins below.
    ASSERT_EQ(table.peakCount, static_cast<int>(c.fundamentalAndHarmonics.size()));
    for (int k = 1; k <= table.peakCount; ++k) {
        // The table's entries count from 1, the expected bins from 0.
        const std::int32_t bin = c.fundamentalAndHarmonics[k - 1];
        EXPECT_EQ(table.peakBin[k].re, buffers.fftOut[bin].re) << "entry " << k;
        EXPECT_EQ(table.peakBin[k].im, buffers.fftOut[bin].im) << "entry " << k;
        // Holds because both examples have their harmonics without a gap: bins 20, 41 and 61 are
        // harmonics 1, 2 and 3.
        EXPECT_EQ(table.peakHarm[k], k);
    }
    for (int h = 1; h <= common::kHarmonicCount; ++h) {
        EXPECT_EQ(levels[h], c.levels[h]) << "harmonic " << h;
    }
}

TEST_P(WorkedExampleTest, ToneGivesThePitchAndLeavesTheLevels) {
    const ExampleCase& c = GetParam();
    // Each test gets a fixture of its own, so this change does not reach the other tests.
    settings.realSound = false;
    PeakTable table;
    std::int32_t pitch = 0;
    common::PerHarmonic<std::int32_t> levels{};
    levels.Fill(55);
    ASSERT_EQ(DetectPitch(buffers, settings, table, pitch, levels), DetectOutcome::PitchOnly);
    EXPECT_EQ(pitch, c.pitch);
    for (int h = 1; h <= common::kHarmonicCount; ++h) {
        EXPECT_EQ(levels[h], 55) << "harmonic " << h;
    }
}

common::PerHarmonic<std::int32_t> Levels(std::initializer_list<std::int32_t> first) {
    // Starts at zero, so harmonics missing from the list are expected at level 0. The list must
    // not be longer than the container, as std::copy does not check.
    common::PerHarmonic<std::int32_t> result{};
    std::copy(first.begin(), first.end(), result.begin());
    return result;
}

// A sine of 10000 peaks near 10000 * 0.54 / 2 = 2700, where 0.54 is the window's mean; 440 Hz lies
// at bin 40.87, slightly off bin 41, hence 2662. In the mixture the levels are percentages of the
// fundamental's height: 1331 / 2325 gives 57 and 627 / 2325 gives 27. The names become test names,
// so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Examples, WorkedExampleTest,
    ::testing::Values(
        ExampleCase{
            "Sine440", {{10000.0, 440.0}}, {{41, 2662.0, 1.0}}, {41}, 40.843, 440, Levels({100})},
        // Bin 25 is a weak peak (0.67 % of the tallest), bin 16 a leading one
        // (1.02 %, below 1/58).
        ExampleCase{"Mixture220_440_660",
                    {{10000.0, 220.0}, {5000.0, 440.0}, {2500.0, 660.0}},
                    {{16, 23.8, 0.1},
                     {20, 2325.0, 1.0},
                     {25, 15.7, 0.1},
                     {41, 1331.0, 1.0},
                     {61, 627.0, 1.0}},
                    {20, 41, 61},
                    std::nullopt,
                    220,
                    Levels({100, 57, 27})}),
    [](const ::testing::TestParamInfo<ExampleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace analysis
