/*
 * Checks the phases that ComputeHarmonicPhases derives from a peak table, first with tables
 * written by hand and then with one taken from a synthetic sound. The hand-made tables fix the
 * sign convention, the subtraction of the first entry's phase and which harmonics stay untouched.
 * The last test runs the whole chain in its required order: allocate buffers, build a frame,
 * window and transform it, detect the pitch, and only then read phases from the table that the
 * detection filled.
 */
#include "analysis/harmonic_phases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/detect_pitch.h"
#include "common/harmonic_count.h"
#include "sound_frames.h"

namespace analysis {
namespace {

constexpr double kPi = std::numbers::pi;

struct Entry {
    std::int32_t harmonic;
    Complex value;
};

// The count is raised before each write, so entries land at 1, 2, 3 and so on, in list order, and
// peakCount is also the index of the last one. The harmonic number is stored as given, even when
// it is out of range.
PeakTable TableOf(const std::vector<Entry>& entries) {
    PeakTable table;
    for (const Entry& entry : entries) {
        ++table.peakCount;
        table.peakHarm[table.peakCount] = entry.harmonic;
        table.peakBin[table.peakCount] = entry.value;
        table.peakAmp[table.peakCount] = 50.0;
    }
    return table;
}

TEST(ComputeHarmonicPhases, GivesPhasesRelativeToTheFirstEntry) {
    common::PerHarmonic<double> phases{};
    // A value that no phase can take marks the harmonics left unwritten.
    phases.Fill(9.0);
    // atan2 takes the real part as the ordinate: (1, 0) has phase pi/2, (0, 1) phase 0.
    ComputeHarmonicPhases(TableOf({{1, {1.0, 0.0}},
                                   {2, {0.0, 1.0}},
                                   {3, {0.0, 0.0}},
                                   {4, {-1.0, -1.0}},
                                   {21, {1.0, 1.0}},
                                   {0, {1.0, 1.0}}}),
                          phases);
    EXPECT_DOUBLE_EQ(phases[1], kPi / 2);
    EXPECT_DOUBLE_EQ(phases[2], -kPi / 2);
    EXPECT_DOUBLE_EQ(phases[3], -kPi / 2);  // a zero value has phase 0
    // atan2(-1, -1) is -3 pi / 4, and taking off pi / 2 gives -5 pi / 4. The difference is not
    // wrapped back into -pi to pi.
    EXPECT_DOUBLE_EQ(phases[4], -3 * kPi / 4 - kPi / 2);
    // The entries for harmonics 21 and 0 must not spill into these slots either.
    for (int h = 5; h <= common::kHarmonicCount; ++h) {
        EXPECT_EQ(phases[h], 9.0) << "harmonic " << h;
    }
}

TEST(ComputeHarmonicPhases, EmptyTableChangesNothing) {
    common::PerHarmonic<double> phases{};
    phases.Fill(2.0);
    ComputeHarmonicPhases(PeakTable{}, phases);
    EXPECT_TRUE(std::all_of(phases.begin(), phases.end(), [](double p) { return p == 2.0; }));
}

// Harmonics that fall on bin centres: their phases come back from the
// transform as the start phases of the sines in the frame.
TEST(ComputeHarmonicPhases, RecoversTheStartPhasesOfASound) {
    // One bin is 22050 / 2048, about 10.77 Hz, so the sines at 30, 60 and 90 bins complete whole
    // periods within the frame and their phases are not skewed by an offset from the bin centre.
    const double binWidth = testing::kTestRate / 2048;
    const double first = 1.0;
    const double second = 2.5;
    const double third = -0.7;
    SpectrumBuffers buffers;
    ASSERT_TRUE(AllocateSpectrumBuffers(buffers, 2048));
    const std::vector<std::uint8_t> frame = testing::SineFrame16({{8000.0, 30 * binWidth, first},
                                                                  {4000.0, 60 * binWidth, second},
                                                                  {2000.0, 90 * binWidth, third}},
                                                                 2048);
    ASSERT_TRUE(testing::AnalyseMono16(buffers, frame, 2048));
    PeakTable table;
    std::int32_t pitch = 0;
    common::PerHarmonic<std::int32_t> levels{};
    const DetectionSettings settings{10.0, 58, 5, 2000.0, 2048, 22050, 22050, true};
    ASSERT_EQ(DetectPitch(buffers, settings, table, pitch, levels), DetectOutcome::Harmonics);
    ASSERT_EQ(table.peakCount, 3);

    common::PerHarmonic<double> phases{};
    ComputeHarmonicPhases(table, phases);
    // The first harmonic keeps its own phase while the others are relative to it: 2.5 - 1.0 = 1.5
    // and -0.7 - 1.0 = -1.7.
    EXPECT_NEAR(phases[1], first, 0.01);
    EXPECT_NEAR(phases[2], second - first, 0.01);
    EXPECT_NEAR(phases[3], third - first, 0.01);
}

}  // namespace
}  // namespace analysis
