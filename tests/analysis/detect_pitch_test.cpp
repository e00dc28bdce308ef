/*
 * Drives DetectPitch over hand-made spectra and checks the outcome, pitch, harmonic levels and
 * peak table it leaves behind. A test places peaks in the magnitude buffer, adjusts the settings,
 * runs the detection and reads the table back. The fixture holds buffers, settings and results
 * together, so state from one detection carries into the next within a test; several tests use
 * this to prove that a value was left alone. Expected bins and levels are worked out by hand,
 * while pitches come from the bin's frequency.
 */
#include "analysis/detect_pitch.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/harmonic_count.h"
#include "common/rounding.h"

namespace analysis {
namespace {

using Levels = common::PerHarmonic<std::int32_t>;

// `bin` must have a neighbour on both sides, since Place writes to bin - 1 and bin + 1.
struct Peak {
    std::int32_t bin;
    double height;
};

// Spectra built by hand: every peak stands on a flat floor of 0 with both
// neighbours at half its height, so its refined position is its bin.
class DetectPitchTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(AllocateSpectrumBuffers(buffers, 2048)); }

    // Clears the magnitudes but not the noise floor in fftAmpFil, so a floor set earlier in a test
    // still applies after a second Place.
    void Place(const std::vector<Peak>& peaks) {
        std::fill(buffers.fftAmp.begin(), buffers.fftAmp.end(), 0.0);
        for (const Peak& peak : peaks) {
            buffers.fftAmp[peak.bin] = peak.height;
            // The larger value wins where two peaks share a neighbour: with 300 at bin 39 and 500
            // at bin 41, bin 40 gets 250, still below both, so both stay peaks.
            buffers.fftAmp[peak.bin - 1] = std::max(buffers.fftAmp[peak.bin - 1], peak.height / 2);
            buffers.fftAmp[peak.bin + 1] = std::max(buffers.fftAmp[peak.bin + 1], peak.height / 2);
        }
        // Stamps each transform value with its own bin number, which lets TableBins tell from a
        // stored value where the peak came from.
        for (std::int32_t k = 0; k < buffers.Capacity(); ++k) {
            buffers.fftOut[k] = {static_cast<double>(k), -static_cast<double>(k)};
        }
    }

    DetectOutcome Detect() { return DetectPitch(buffers, settings, table, pitch, levels); }

    // The bins left in the table, read back through the stored transform values.
    std::vector<std::int32_t> TableBins() const {
        std::vector<std::int32_t> bins;
        // Table entries count from 1 to peakCount inclusive.
        for (int k = 1; k <= table.peakCount; ++k) {
            bins.push_back(static_cast<std::int32_t>(table.peakBin[k].re));
        }
        return bins;
    }

    // Takes as many numbers as the table has peaks, so after a detection that does not renew them
    // the result still has the new peakCount's length.
    std::vector<std::int32_t> TableHarmonics() const {
        return {table.peakHarm.begin(), table.peakHarm.begin() + table.peakCount};
    }

    // Holds for peaks whose refined position is the bin itself: bin 20 gives 20 * 22050 / 2048 =
    // 215.33, so 215 Hz.
    static std::int32_t PitchOfBin(std::int32_t bin) {
        return common::RoundEven32(bin * 22050.0 / 2048.0);
    }

    SpectrumBuffers buffers;
    // With these settings the bin limit is 372 and the lowest bin accepted as a peak is 6. The
    // frame size matches the buffers allocated in SetUp.
    DetectionSettings settings{10.0, 58, 5, 2000.0, 2048, 22050, 22050, true};
    PeakTable table;
    // An arbitrary start value that shows whether a detection wrote the pitch.
    std::int32_t pitch = 123;
    Levels levels{};
};

// The table, pitch and levels get recognisable values first, so a reset made before the buffer
// check would show up.
TEST_F(DetectPitchTest, WithoutBuffersNothingIsTouched) {
    SpectrumBuffers absent;
    table.peakCount = 4;
    levels.Fill(7);
    EXPECT_EQ(DetectPitch(absent, settings, table, pitch, levels), DetectOutcome::NoBuffers);
    EXPECT_EQ(table.peakCount, 4);
    EXPECT_EQ(pitch, 123);
    EXPECT_EQ(levels[1], 7);
}

TEST_F(DetectPitchTest, NoPeakEmptiesTheTableAndKeepsPitchAndLevels) {
    Place({{100, 9.0}});  // below the threshold
    table.peakCount = 4;
    levels.Fill(7);
    EXPECT_EQ(Detect(), DetectOutcome::NoPeak);
    EXPECT_EQ(table.peakCount, 0);
    EXPECT_EQ(pitch, 123);
    EXPECT_TRUE(std::all_of(levels.begin(), levels.end(), [](std::int32_t v) { return v == 7; }));
}

TEST_F(DetectPitchTest, NoiseFloorIsSubtractedBeforeTheSearch) {
    Place({{30, 500.0}, {60, 400.0}});
    std::fill(buffers.fftAmpFil.begin(), buffers.fftAmpFil.end(), 0.0);
    // Leaves 2 in bins 29 to 31: no local top, and below the threshold of 10. Without the
    // subtraction the raw 500 at bin 30 would be found and become the pitch.
    for (std::int32_t k = 29; k <= 31; ++k) {
        buffers.fftAmpFil[k] = buffers.fftAmp[k] - 2.0;  // what is left of bin 30 is flat
    }
    ASSERT_EQ(Detect(), DetectOutcome::Harmonics);
    EXPECT_EQ(TableBins(), (std::vector<std::int32_t>{60}));
    EXPECT_EQ(pitch, PitchOfBin(60));
}

TEST_F(DetectPitchTest, FundamentalAboveTheCutBinOnly) {
    struct Case {
        std::int32_t bin;
        DetectOutcome outcome;
    };
    for (const Case c : {Case{5, DetectOutcome::NoPeak}, Case{6, DetectOutcome::Harmonics}}) {
        Place({{c.bin, 800.0}});
        // The previous round may have written the pitch, so the marker is restored before each
        // detection.
        pitch = 123;
        EXPECT_EQ(Detect(), c.outcome) << c.bin;
        EXPECT_EQ(pitch, c.outcome == DetectOutcome::NoPeak ? 123 : PitchOfBin(c.bin)) << c.bin;
    }
}

// One spectrum with the two settings that steer the filters, and what must survive them; the
// remaining settings are the fixture's.
struct FilterCase {
    const char* name;
    std::vector<Peak> peaks;
    double threshold;
    std::uint32_t cutFreq;
    std::vector<std::int32_t> bins;  // left in the table
    std::vector<std::int32_t> harmonics;
    Levels levels;
};

class DetectPitchFilterTest : public DetectPitchTest,
                              public ::testing::WithParamInterface<FilterCase> {};

TEST_P(DetectPitchFilterTest, KeepsTheExpectedPeaksAndLevels) {
    const FilterCase& c = GetParam();
    Place(c.peaks);
    settings.threshold = c.threshold;
    settings.cutFreq = c.cutFreq;
    // A non-zero fill proves that harmonics without a surviving peak are written as 0, not just
    // skipped.
    levels.Fill(77);
    ASSERT_EQ(Detect(), DetectOutcome::Harmonics);
    EXPECT_EQ(TableBins(), c.bins);
    EXPECT_EQ(TableHarmonics(), c.harmonics);
    // The first peak left in the table is the fundamental, even when a later one is taller.
    EXPECT_EQ(pitch, PitchOfBin(c.bins.front()));
    for (int h = 1; h <= common::kHarmonicCount; ++h) {
        EXPECT_EQ(levels[h], c.levels[h]) << "harmonic " << h;
    }
}

// Harmonics not named in `entries` stay 0, so a case lists just the ones it expects to hear.
Levels LevelsOf(std::initializer_list<std::pair<int, std::int32_t>> entries) {
    Levels result{};
    for (const auto& [harmonic, level] : entries) {
        result[harmonic] = level;
    }
    return result;
}

// A peak is matched to the nearest multiple of the fundamental and may lie at most 3 bins from it.
// With the fundamental at 20, 43 / 20 = 2.15 rounds to 2 and 43 is 3 from 40, so it stays; 44 is 4
// away and goes. Levels are percentages of the tallest peak found: 500 of 1000 gives 50. The
// threshold drops to 1 in the weak-peak cases so that heights 9 and 11 pass the search and meet
// the one percent rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetectPitchFilterTest,
    ::testing::Values(
        FilterCase{"HarmonicThreeBinsOffStays",
                   {{20, 1000.0}, {43, 500.0}},
                   10.0,
                   58,
                   {20, 43},
                   {1, 2},
                   LevelsOf({{1, 100}, {2, 50}})},
        FilterCase{"HarmonicFourBinsOffGoes",
                   {{20, 1000.0}, {44, 500.0}},
                   10.0,
                   58,
                   {20},
                   {1},
                   LevelsOf({{1, 100}})},
        // 50 / 20 = 2.5 rounds to the even 2, which lies 10 bins away.
        FilterCase{"HalfwayRoundsToEvenMultiple",
                   {{20, 1000.0}, {50, 500.0}},
                   10.0,
                   58,
                   {20},
                   {1},
                   LevelsOf({{1, 100}})},
        FilterCase{
            "WeakPeakGoes", {{20, 1000.0}, {40, 9.0}}, 1.0, 58, {20}, {1}, LevelsOf({{1, 100}})},
        FilterCase{"PeakJustAboveOnePercentStays",
                   {{20, 1000.0}, {40, 11.0}},
                   1.0,
                   58,
                   {20, 40},
                   {1, 2},
                   LevelsOf({{1, 100}, {2, 1}})},
        // 15 / 1000 is below 1/58, 20 / 1000 above.
        FilterCase{"LeadingPeakGoes",
                   {{10, 15.0}, {20, 1000.0}},
                   10.0,
                   58,
                   {20},
                   {1},
                   LevelsOf({{1, 100}})},
        FilterCase{"LeadingPeakStays",
                   {{10, 20.0}, {20, 1000.0}},
                   10.0,
                   58,
                   {10, 20},
                   {1, 2},
                   LevelsOf({{1, 2}, {2, 100}})},
        // Only leading peaks go: a later small one is judged by the weak rule alone.
        FilterCase{"OnlyLeadingPeaksGo",
                   {{10, 15.0}, {12, 15.0}, {20, 1000.0}, {40, 15.0}},
                   10.0,
                   58,
                   {20, 40},
                   {1, 2},
                   LevelsOf({{1, 100}, {2, 2}})},
        // With a cut of 1 Hz everything before the tallest peak is leading.
        FilterCase{"CutOfOneHertzDropsAllBeforeTheTallest",
                   {{10, 900.0}, {20, 1000.0}, {30, 200.0}},
                   10.0,
                   1,
                   {20},
                   {1},
                   LevelsOf({{1, 100}})},
        // A cut of 0 Hz asks for no low cut: no leading peak is dropped.
        FilterCase{"CutOfZeroHertzDropsNoLeadingPeak",
                   {{10, 15.0}, {20, 1000.0}},
                   10.0,
                   0,
                   {10, 20},
                   {1, 2},
                   LevelsOf({{1, 2}, {2, 100}})},
        // Bins 39 and 41 are both 1 off harmonic 2: the taller one stands for it.
        FilterCase{"TallerOfTwoPeaksNearAMultipleWins",
                   {{20, 1000.0}, {39, 300.0}, {41, 500.0}, {62, 250.0}},
                   10.0,
                   58,
                   {20, 41, 62},
                   {1, 2, 3},
                   LevelsOf({{1, 100}, {2, 50}, {3, 25}})},
        FilterCase{"EarlierOfTwoEqualPeaksWins",
                   {{20, 1000.0}, {38, 400.0}, {42, 400.0}},
                   10.0,
                   58,
                   {20, 38},
                   {1, 2},
                   LevelsOf({{1, 100}, {2, 40}})},
        // The tallest peak of the search stays the reference after it is removed.
        FilterCase{"LevelsStayRelativeToARemovedTallestPeak",
                   {{20, 500.0}, {44, 1000.0}, {60, 250.0}},
                   10.0,
                   58,
                   {20, 60},
                   {1, 3},
                   LevelsOf({{1, 50}, {3, 25}})},
        // Levels round half to even: 100 * 125 / 1000 = 12.5 -> 12, 13.5 -> 14.
        FilterCase{"LevelsRoundHalfToEven",
                   {{20, 1000.0}, {40, 125.0}, {60, 135.0}},
                   10.0,
                   58,
                   {20, 40, 60},
                   {1, 2, 3},
                   LevelsOf({{1, 100}, {2, 12}, {3, 14}})},
        FilterCase{"HarmonicTwentyIsKeptAndTwentyOneDropped",
                   {{10, 1000.0}, {200, 300.0}, {210, 400.0}},
                   10.0,
                   58,
                   {10, 200},
                   {1, 20},
                   LevelsOf({{1, 100}, {20, 30}})}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST_F(DetectPitchTest, ToneGivesPitchButLeavesLevelsAndHarmonicNumbers) {
    // This first detection on a real sound fills the harmonic numbers with 1 and 2, which the tone
    // below must leave in place.
    Place({{20, 1000.0}, {40, 500.0}});
    ASSERT_EQ(Detect(), DetectOutcome::Harmonics);
    const std::vector<std::int32_t> harmonics = TableHarmonics();

    // Bin 35 is 5 away from the nearest multiple of 30, so the harmonic filter would drop it; it
    // stays because a tone skips that filter. Two peaks again keep the harmonic lists the same
    // length for the comparison.
    Place({{30, 800.0}, {35, 600.0}});
    settings.realSound = false;
    levels.Fill(9);
    ASSERT_EQ(Detect(), DetectOutcome::PitchOnly);
    EXPECT_EQ(pitch, PitchOfBin(30));
    EXPECT_TRUE(std::all_of(levels.begin(), levels.end(), [](std::int32_t v) { return v == 9; }));
    EXPECT_EQ(TableBins(), (std::vector<std::int32_t>{30, 35}));
    EXPECT_EQ(TableHarmonics(), harmonics);  // not renewed without a real sound
}

TEST_F(DetectPitchTest, TableHoldsAtMost119Peaks) {
    std::vector<Peak> peaks;
    // Places 130 peaks at the even bins 10 to 268, all below the bin limit of 372, so the table's
    // capacity ends the list and not the search range.
    for (std::int32_t bin = 10; bin < 10 + 2 * 130; bin += 2) {
        peaks.push_back({bin, 100.0});
    }
    Place(peaks);
    for (std::int32_t bin = 10; bin < 10 + 2 * 130; bin += 2) {
        buffers.fftAmp[bin + 1] = 0.0;  // a dip between neighbouring peaks
    }
    // Skips the harmonic filter, which would otherwise thin out the peaks: bin 14, for one, is 4
    // away from the fundamental at 10.
    settings.realSound = false;
    ASSERT_EQ(Detect(), DetectOutcome::PitchOnly);
    ASSERT_EQ(table.peakCount, kMaxPeaks);
    // The table keeps the first peaks in bin order and drops the later ones: 10 + 2 * 118 = 246.
    EXPECT_EQ(TableBins().back(), 10 + 2 * (kMaxPeaks - 1));
}

TEST_F(DetectPitchTest, SearchStopsAtTheBinLimit) {
    // Bin limit 46 at 250 Hz: bin 45 is searched, bin 46 is not.
    settings.fftMaxFreq = 250.0;
    Place({{45, 300.0}, {46 + 10, 1000.0}});
    ASSERT_EQ(Detect(), DetectOutcome::Harmonics);
    EXPECT_EQ(TableBins(), (std::vector<std::int32_t>{45}));
    // Bin 46 stands alone here, so NoPeak shows that the limit itself is excluded.
    Place({{46, 300.0}});
    EXPECT_EQ(Detect(), DetectOutcome::NoPeak);
}

TEST_F(DetectPitchTest, BinsFromHalfTheFrameOnAreZeroWhateverTheLimit) {
    // A frame of 256 after a larger one: bins from 128 on hold stale
    // magnitudes, and a bin limit far beyond the buffers reaches them.
    settings.frameSize = 256;
    settings.fftMaxFreq = 40000.0;  // bin limit 929, beyond the 2048 elements
    settings.cutBin = 0;
    Place({{63, 200.0}, {127, 1000.0}, {200, 5000.0}});
    // Bin 127 is a peak only if its right neighbour counts as 0, because the stored 2000 is higher
    // than its own 1000.
    buffers.fftAmp[128] = 2000.0;  // stale: must count as 0
    buffers.fftAmp[126] = 100.0;
    // Subtracting this floor would lift the upper half by a million, so those bins must be zero
    // after the subtraction too.
    std::fill(buffers.fftAmpFil.begin() + 128, buffers.fftAmpFil.end(), -1e6);
    ASSERT_EQ(Detect(), DetectOutcome::Harmonics);
    EXPECT_EQ(TableBins(), (std::vector<std::int32_t>{63, 127}));
    // 127 / 63 rounds to harmonic 2, one bin off. Had the 5000 at bin 200 counted as the tallest,
    // this level would be 20.
    EXPECT_EQ(levels[2], 100);  // bin 127 is the tallest peak: 200 stale bins are not searched
    settings.realSound = false;
    Place({{127, 1000.0}});
    // Place has just reset both neighbours to 500, so the uneven pair has to be set again.
    buffers.fftAmp[126] = 100.0;
    buffers.fftAmp[128] = 2000.0;
    ASSERT_EQ(Detect(), DetectOutcome::PitchOnly);
    // Refined with bin 128 taken as 0: top halfway towards the higher left neighbour.
    const double expectedPosition = 127 - 0.5 + (1000.0 - 100.0) / (2 * 1000.0);
    // The position is 126.95, giving 10935 Hz, against 10939 Hz for the unrefined bin 127.
    EXPECT_EQ(pitch, common::RoundEven32(expectedPosition * 22050 / 256));
}

TEST_F(DetectPitchTest, SmallBuffersAreNeverReadPastTheirEnd) {
    SpectrumBuffers small;
    ASSERT_TRUE(AllocateSpectrumBuffers(small, 64));
    // The peak sits on the last element, so its right neighbour would be index 64, outside the
    // buffer. Both half the frame (1024) and the bin limit (1858) lie beyond the 64 elements,
    // which leaves the buffer size as the bound that must hold.
    small.fftAmp[63] = 500.0;
    small.fftAmp[62] = 100.0;
    settings.frameSize = 2048;  // larger than the buffers
    settings.fftMaxFreq = 10000.0;
    EXPECT_EQ(DetectPitch(small, settings, table, pitch, levels), DetectOutcome::Harmonics);
    EXPECT_EQ(table.peakCount, 1);
}

}  // namespace
}  // namespace analysis
