#include "analysis/spectrum_peaks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "analysis/bin_limit.h"

namespace analysis {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;

constexpr std::int32_t kRate = 22050;
constexpr std::int32_t kFrame = 2048;
constexpr std::uint32_t kStartCutBin = 5;

// Keeps what a search hands over.
struct FoundPeaks final : PeakSink {
    void Begin(std::int64_t limit) override { binLimit = limit; }
    void Add(const SpectrumPeak& peak) override { peaks.push_back(peak); }

    std::optional<std::int64_t> binLimit;
    std::vector<SpectrumPeak> peaks;
};

// One spectrum of one frame with its noise floor, searched as the start-up
// view shows it: 2000 Hz across the view, so a bin limit of 372 at 22050 Hz.
struct Spectrum {
    explicit Spectrum(std::int32_t n = kFrame)
        : n(n), amp(static_cast<std::size_t>(n / 2), 0.0), floor(amp.size(), 0.0) {}

    std::vector<SpectrumPeak> Peaks() {
        FoundPeaks found;
        FindSpectrumPeaks(kRate, n, maxFreq, cutBin, amp, floor, pass, found);
        return found.peaks;
    }

    std::int32_t n;
    std::vector<double> amp;
    std::vector<double> floor;
    double maxFreq = 2000.0;
    std::uint32_t cutBin = kStartCutBin;
    PeakPass pass{10.0, false, -1.0};
};

auto AtBin(std::int64_t bin) {
    return Field(&SpectrumPeak::bin, bin);
}

TEST(FindSpectrumPeaks, ReportsEachLocalMaximumWithItsHeightAboveTheNoiseFloor) {
    Spectrum spectrum;
    spectrum.amp[40] = 20.0;
    spectrum.amp[41] = 406.4;
    spectrum.amp[42] = 20.0;
    spectrum.floor[40] = 20.0;
    spectrum.floor[41] = 20.0;
    spectrum.floor[42] = 20.0;

    const std::vector<SpectrumPeak> peaks = spectrum.Peaks();

    ASSERT_EQ(peaks.size(), 1u);
    EXPECT_EQ(peaks[0].bin, 41);
    EXPECT_EQ(peaks[0].height, 386.4);
    EXPECT_TRUE(peaks[0].strong);
    EXPECT_EQ(spectrum.pass.peakMax, 386.4);
}

TEST(FindSpectrumPeaks, OnlyHeightsAboveTheThresholdAreStrong) {
    Spectrum spectrum;
    spectrum.amp[41] = 10.0;
    spectrum.amp[61] = 10.000001;

    const std::vector<SpectrumPeak> peaks = spectrum.Peaks();

    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_FALSE(peaks[0].strong);
    EXPECT_TRUE(peaks[1].strong);
}

TEST(FindSpectrumPeaks, LeftNeighbourOfTheCentreMustLieAboveTheCutBin) {
    struct CutCase {
        std::uint32_t cutBin;
        int bin;
        bool found;
    };
    const CutCase cases[] = {{5, 6, false}, {5, 7, true},    {0, 2, true},
                             {0, 1, false}, {33, 34, false}, {33, 35, true}};
    for (const CutCase& c : cases) {
        Spectrum spectrum;
        spectrum.cutBin = c.cutBin;
        spectrum.amp[static_cast<std::size_t>(c.bin)] = 50.0;
        EXPECT_EQ(spectrum.Peaks().size(), c.found ? 1u : 0u) << c.cutBin << " " << c.bin;
        EXPECT_EQ(spectrum.pass.peakMax, c.found ? 50.0 : 0.0) << c.cutBin << " " << c.bin;
    }
}

TEST(FindSpectrumPeaks, PeakMaxIsTheHighestPeakOfThisPass) {
    Spectrum spectrum;
    spectrum.amp[4] = 900.0;  // below the cut: not a peak, not counted
    spectrum.amp[41] = 120.0;
    spectrum.amp[82] = 250.0;
    spectrum.amp[123] = 80.0;

    EXPECT_THAT(spectrum.Peaks(), ElementsAre(AtBin(41), AtBin(82), AtBin(123)));
    EXPECT_EQ(spectrum.pass.peakMax, 250.0);
    EXPECT_EQ(spectrum.pass.threshold, 10.0);
}

TEST(FindSpectrumPeaks, CentresRunUpToTheBinLimit) {
    Spectrum spectrum;
    spectrum.amp[370] = 50.0;
    spectrum.amp[372] = 50.0;  // centre L, of the last triple 371 … 373
    spectrum.amp[374] = 50.0;  // would need a triple starting at L

    FoundPeaks found;
    FindSpectrumPeaks(kRate, kFrame, spectrum.maxFreq, kStartCutBin, spectrum.amp, spectrum.floor,
                      spectrum.pass, found);

    EXPECT_EQ(found.binLimit, 372);
    EXPECT_THAT(found.peaks, ElementsAre(AtBin(370), AtBin(372)));
}

TEST(FindSpectrumPeaks, CentresRunUpToTheBinLimitOfThePitchSearch) {
    // 2 × 256 × 2000 / 16384 is 62.5 exactly, reached through the ratio 4.096, which binary
    // fractions cannot hold: the view must round it as the pitch search does.
    constexpr std::int32_t kSmallRate = 16384;
    constexpr std::int32_t kSmallFrame = 256;
    constexpr double kRange = 2000.0;
    const std::int32_t limit = BinLimit(kSmallFrame, kSmallRate, kRange);
    std::vector<double> amp(kSmallFrame / 2, 0.0);
    std::vector<double> floor(amp.size(), 0.0);
    amp[static_cast<std::size_t>(limit)] = 50.0;
    PeakPass pass{10.0, false, -1.0};

    FoundPeaks found;
    FindSpectrumPeaks(kSmallRate, kSmallFrame, kRange, kStartCutBin, amp, floor, pass, found);

    EXPECT_THAT(found.peaks, ElementsAre(AtBin(limit)));
}

struct CaptureCase {
    double largestPeak;
    double threshold;
};

class NoiseCaptureTest : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(NoiseCaptureTest, RaisesTheThresholdToTheLargestPeak) {
    Spectrum spectrum;
    spectrum.amp[30] = GetParam().largestPeak;
    spectrum.amp[50] = GetParam().largestPeak / 2;
    spectrum.pass.noiseCapture = true;

    static_cast<void>(spectrum.Peaks());

    EXPECT_EQ(spectrum.pass.threshold, GetParam().threshold);
    EXPECT_FALSE(spectrum.pass.noiseCapture);
}

INSTANTIATE_TEST_SUITE_P(QuietAndLoudRooms, NoiseCaptureTest,
                         ::testing::Values(CaptureCase{7.3, 10.0}, CaptureCase{250.0, 250.0}));

TEST(NoiseCapture, CopiesBinsOneToBelowTheLimitAndLeavesBinZero) {
    Spectrum spectrum;
    for (std::size_t k = 0; k < spectrum.amp.size(); ++k) {
        spectrum.amp[k] = 1.0 + static_cast<double>(k);
    }
    spectrum.floor[0] = -7.0;
    spectrum.floor[372] = -7.0;
    spectrum.pass.noiseCapture = true;

    static_cast<void>(spectrum.Peaks());

    EXPECT_EQ(spectrum.floor[0], -7.0);
    for (std::size_t k = 1; k < 372; ++k) {
        ASSERT_EQ(spectrum.floor[k], spectrum.amp[k]) << k;
    }
    EXPECT_EQ(spectrum.floor[372], -7.0);
    EXPECT_THAT(std::span(spectrum.floor).subspan(373), Each(0.0));
}

TEST(NoiseCapture, LeftBinOfEveryTripleReadsZeroDuringTheCapture) {
    // A falling slope has no maximum of its own, yet while the floor is being
    // taken every bin of it that is higher than its right neighbour becomes a
    // peak; the next pass finds nothing above the captured floor.
    Spectrum spectrum;
    for (std::size_t k = 1; k <= 300; ++k) {
        spectrum.amp[k] = 1000.0 - static_cast<double>(k);
    }
    EXPECT_THAT(spectrum.Peaks(), IsEmpty());

    spectrum.pass.noiseCapture = true;
    EXPECT_EQ(spectrum.Peaks().size(), 300u - 6u);  // centres 7 … 300
    EXPECT_EQ(spectrum.pass.peakMax, 993.0);
    EXPECT_EQ(spectrum.pass.threshold, 993.0);

    EXPECT_THAT(spectrum.Peaks(), IsEmpty());
    EXPECT_EQ(spectrum.pass.peakMax, 0.0);
}

struct WideRangeCase {
    const char* name;
    double maxFreq;  // bin limit 186 (above N / 2) or 464 (above N)
};

class WideRangeTest : public ::testing::TestWithParam<WideRangeCase> {};

TEST_P(WideRangeTest, NeverTouchesBinsFromHalfTheFrameOn) {
    // The spans end at N / 2 = 128 bins inside larger buffers whose tail would
    // make peaks if it were read and shows any write.
    constexpr std::int32_t n = 256;
    constexpr std::size_t half = 128;
    std::vector<double> ampBuffer(2 * half, 0.0);
    std::vector<double> floorBuffer(2 * half, 0.0);
    for (std::size_t k = half; k < ampBuffer.size(); k += 2) {
        ampBuffer[k] = 1.0e6;
        floorBuffer[k] = 42.0;
    }
    ampBuffer[127] = 500.0;
    PeakPass pass{10.0, true, 0.0};

    FoundPeaks found;
    FindSpectrumPeaks(kRate, n, GetParam().maxFreq, kStartCutBin,
                      std::span<const double>(ampBuffer.data(), half),
                      std::span<double>(floorBuffer.data(), half), pass, found);

    // Bin 127, the last with a magnitude, is a peak beside the 0 of bin 128
    // and is the last bin captured.
    EXPECT_THAT(found.peaks, ElementsAre(AtBin(127)));
    EXPECT_EQ(pass.peakMax, 500.0);
    for (std::size_t k = half; k < floorBuffer.size(); ++k) {
        ASSERT_EQ(floorBuffer[k], k % 2 == 0 ? 42.0 : 0.0) << k;
    }
    EXPECT_EQ(floorBuffer[127], 500.0);
}

INSTANTIATE_TEST_SUITE_P(Ranges, WideRangeTest,
                         ::testing::Values(WideRangeCase{"LimitAboveHalfTheFrame", 8000.0},
                                           WideRangeCase{"LimitAboveTheFrame", 20000.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FindSpectrumPeaks, NoRateHandsNothingOverAndChangesNothing) {
    for (std::int32_t rate : {0, -22050}) {
        std::vector<double> amp(1024, 0.0);
        amp[41] = 500.0;
        std::vector<double> floor(1024, 0.0);
        PeakPass pass{7.0, true, 3.0};

        FoundPeaks found;
        FindSpectrumPeaks(rate, kFrame, 2000.0, kStartCutBin, amp, floor, pass, found);

        EXPECT_FALSE(found.binLimit);
        EXPECT_THAT(found.peaks, IsEmpty());
        EXPECT_EQ(pass.threshold, 7.0);
        EXPECT_TRUE(pass.noiseCapture);
        EXPECT_EQ(pass.peakMax, 3.0);
        EXPECT_THAT(floor, Each(0.0));
    }
}

}  // namespace
}  // namespace analysis
