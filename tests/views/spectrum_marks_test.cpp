#include "views/spectrum_marks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "analysis/bin_limit.h"
#include "support/recording_canvas.h"

namespace views {
namespace {

using ::testing::Each;
using ::testing::IsEmpty;

constexpr int kWidth = 561;
constexpr int kHeight = 127;
constexpr int kBottom = 126;
constexpr std::int32_t kRate = 22050;
constexpr std::int32_t kFrame = 2048;
constexpr double kStartGain = 66.0;
constexpr std::uint32_t kStartCutBin = 5;

// One spectrum of one frame with its noise floor, drawn by the start-up view:
// 2000 Hz across the view, so L = 372 and dx = 1122 / 372 at 22050 Hz.
struct Spectrum {
    explicit Spectrum(std::int32_t n = kFrame)
        : n(n), amp(static_cast<std::size_t>(n / 2), 0.0), floor(amp.size(), 0.0) {}

    void draw(RecordingCanvas& canvas, int baseline, double scale = -1.0 / 255) {
        DrawPeaks(kRate, n, canvas, baseline, scale, maxFreq, kStartGain, cutBin, amp, floor, pass);
    }

    std::int32_t n;
    std::vector<double> amp;
    std::vector<double> floor;
    double maxFreq = 2000.0;
    std::uint32_t cutBin = kStartCutBin;
    PeakPass pass{10.0, false, -1.0};
};

struct Mark {
    bool bar;
    int x1, y1, x2, y2;
    bool operator==(const Mark&) const = default;
};

void PrintTo(const Mark& m, std::ostream* os) {
    *os << (m.bar ? "bar " : "line ") << m.x1 << "," << m.y1 << " " << m.x2 << "," << m.y2;
}

std::vector<Mark> marks(const RecordingCanvas& canvas) {
    std::vector<Mark> found;
    for (const CanvasOp& op : canvas.ops()) {
        if (op.kind == CanvasOpKind::Rectangle) {
            found.push_back({true, op.x1, op.y1, op.x2, op.y2});
        } else if (op.kind == CanvasOpKind::LineTo) {
            found.push_back({false, op.x1, op.y1, op.x2, op.y2});
        }
    }
    return found;
}

TEST(SpectrumScale, GrowsUpwardsForSupportedDepthsOnly) {
    EXPECT_EQ(SpectrumScale(8), -1.0);
    EXPECT_DOUBLE_EQ(SpectrumScale(16), -1.0 / 255);
    EXPECT_EQ(SpectrumScale(24), 0.0);
    EXPECT_EQ(SpectrumScale(0), 0.0);
}

struct MarkCase {
    const char* name;
    int bin;
    double height;
    int baseline;
    double scale;
    Mark mark;
};

class MarkGeometryTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkGeometryTest, StandsOnTheBaselineAtItsBin) {
    const MarkCase& c = GetParam();
    Spectrum spectrum;
    spectrum.amp[static_cast<std::size_t>(c.bin)] = c.height;
    RecordingCanvas canvas(kWidth, kHeight);
    canvas.setBrushColour(colours::kBlue);

    spectrum.draw(canvas, c.baseline, c.scale);

    EXPECT_THAT(marks(canvas), ::testing::ElementsAre(c.mark));
    for (const CanvasOp& op : canvas.ops()) {
        if (op.kind == CanvasOpKind::Rectangle || op.kind == CanvasOpKind::LineTo) {
            EXPECT_EQ(op.penColour, colours::kWhite);
            EXPECT_EQ(op.brushColour, colours::kBlue);
        }
    }
    EXPECT_EQ(spectrum.pass.peakMax, c.height);
}

// Bin 41 (440 Hz) lands on column Round(41 × 1122 / 372) = 124.
INSTANTIATE_TEST_SUITE_P(
    Peaks, MarkGeometryTest,
    ::testing::Values(
        MarkCase{"TallMonoBar", 41, 386.4, kBottom, -1.0 / 255, {true, 124, 26, 128, 126}},
        MarkCase{"LowMarkIsALine", 41, 5.0, kBottom, -1.0 / 255, {false, 124, 125, 124, 126}},
        MarkCase{
            "FirstOfStereoOnTheMiddleRow", 41, 386.4, 64, -1.0 / 255, {true, 124, -36, 128, 64}},
        MarkCase{"EightBit", 41, 100.0 / 66, kBottom, -1.0, {false, 124, 26, 124, 126}},
        MarkCase{"UnsupportedDepthCollapses", 41, 386.4, kBottom, 0.0, {true, 124, 126, 128, 126}},
        MarkCase{"HighBinIsDrawnRightOfTheView",
                 300,
                 50.0,
                 kBottom,
                 -1.0 / 255,
                 {true, 905, 113, 909, 126}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawPeaks, HeightIsMeasuredAboveTheNoiseFloor) {
    Spectrum spectrum;
    spectrum.amp[40] = 20.0;
    spectrum.amp[41] = 406.4;
    spectrum.amp[42] = 20.0;
    spectrum.floor[40] = 20.0;
    spectrum.floor[41] = 20.0;
    spectrum.floor[42] = 20.0;
    RecordingCanvas canvas(kWidth, kHeight);

    spectrum.draw(canvas, kBottom);

    EXPECT_THAT(marks(canvas), ::testing::ElementsAre(Mark{true, 124, 26, 128, 126}));
}

TEST(DrawPeaks, OnlyHeightsAboveTheThresholdAreBars) {
    Spectrum spectrum;
    spectrum.amp[41] = 10.0;
    spectrum.amp[61] = 10.000001;
    RecordingCanvas canvas(kWidth, kHeight);

    spectrum.draw(canvas, kBottom);

    const std::vector<Mark> found = marks(canvas);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_FALSE(found[0].bar);
    EXPECT_TRUE(found[1].bar);
}

TEST(DrawPeaks, LeftNeighbourOfTheCentreMustLieAboveTheCutBin) {
    struct CutCase {
        std::uint32_t cutBin;
        int bin;
        bool marked;
    };
    const CutCase cases[] = {{5, 6, false}, {5, 7, true},    {0, 2, true},
                             {0, 1, false}, {33, 34, false}, {33, 35, true}};
    for (const CutCase& c : cases) {
        Spectrum spectrum;
        spectrum.cutBin = c.cutBin;
        spectrum.amp[static_cast<std::size_t>(c.bin)] = 50.0;
        RecordingCanvas canvas(kWidth, kHeight);
        spectrum.draw(canvas, kBottom);
        EXPECT_EQ(marks(canvas).size(), c.marked ? 1u : 0u) << c.cutBin << " " << c.bin;
        EXPECT_EQ(spectrum.pass.peakMax, c.marked ? 50.0 : 0.0) << c.cutBin << " " << c.bin;
    }
}

TEST(DrawPeaks, PeakMaxIsTheHighestMarkOfThisPass) {
    Spectrum spectrum;
    spectrum.amp[4] = 900.0;  // below the cut: no mark, not counted
    spectrum.amp[41] = 120.0;
    spectrum.amp[82] = 250.0;
    spectrum.amp[123] = 80.0;
    RecordingCanvas canvas(kWidth, kHeight);

    spectrum.draw(canvas, kBottom);

    EXPECT_EQ(marks(canvas).size(), 3u);
    EXPECT_EQ(spectrum.pass.peakMax, 250.0);
    EXPECT_EQ(spectrum.pass.threshold, 10.0);
}

TEST(DrawPeaks, CentresRunUpToTheBinLimit) {
    Spectrum spectrum;
    spectrum.amp[370] = 50.0;
    spectrum.amp[372] = 50.0;  // centre L, of the last triple 371 … 373
    spectrum.amp[374] = 50.0;  // would need a triple starting at L
    RecordingCanvas canvas(kWidth, kHeight);

    spectrum.draw(canvas, kBottom);

    const std::vector<Mark> found = marks(canvas);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].x1, 1116);  // Round(370 × 1122 / 372)
    EXPECT_EQ(found[1].x1, 1122);
}

TEST(DrawPeaks, CentresRunUpToTheBinLimitOfThePeakSearch) {
    // 2 × 256 × 2000 / 16384 is 62.5 exactly, reached through the ratio 4.096, which binary
    // fractions cannot hold: the drawing must round it as the peak search does.
    constexpr std::int32_t kSmallRate = 16384;
    constexpr std::int32_t kSmallFrame = 256;
    constexpr double kRange = 2000.0;
    const std::int32_t limit = analysis::BinLimit(kSmallFrame, kSmallRate, kRange);
    std::vector<double> amp(kSmallFrame / 2, 0.0);
    std::vector<double> floor(amp.size(), 0.0);
    amp[static_cast<std::size_t>(limit)] = 50.0;
    PeakPass pass{10.0, false, -1.0};
    RecordingCanvas canvas(kWidth, kHeight);

    DrawPeaks(kSmallRate, kSmallFrame, canvas, kBottom, -1.0 / 255, kRange, kStartGain,
              kStartCutBin, amp, floor, pass);

    EXPECT_EQ(marks(canvas).size(), 1u);
}

struct CaptureCase {
    double largestMark;
    double threshold;
};

class NoiseCaptureTest : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(NoiseCaptureTest, RaisesTheThresholdToTheLargestMark) {
    Spectrum spectrum;
    spectrum.amp[30] = GetParam().largestMark;
    spectrum.amp[50] = GetParam().largestMark / 2;
    spectrum.pass.noiseCapture = true;
    RecordingCanvas canvas(kWidth, kHeight);

    spectrum.draw(canvas, kBottom);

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
    RecordingCanvas canvas(kWidth, kHeight);

    spectrum.draw(canvas, kBottom);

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
    // mark; the next pass finds nothing above the captured floor.
    Spectrum spectrum;
    for (std::size_t k = 1; k <= 300; ++k) {
        spectrum.amp[k] = 1000.0 - static_cast<double>(k);
    }
    RecordingCanvas before(kWidth, kHeight);
    spectrum.draw(before, kBottom);
    EXPECT_THAT(marks(before), IsEmpty());

    spectrum.pass.noiseCapture = true;
    RecordingCanvas capture(kWidth, kHeight);
    spectrum.draw(capture, kBottom);
    EXPECT_EQ(marks(capture).size(), 300u - 6u);  // centres 7 … 300
    EXPECT_EQ(spectrum.pass.peakMax, 993.0);
    EXPECT_EQ(spectrum.pass.threshold, 993.0);

    RecordingCanvas after(kWidth, kHeight);
    spectrum.draw(after, kBottom);
    EXPECT_THAT(marks(after), IsEmpty());
    EXPECT_EQ(spectrum.pass.peakMax, 0.0);
}

struct WideRangeCase {
    const char* name;
    double maxFreq;  // bin limit 186 (above N / 2) or 464 (above N)
};

class WideRangeTest : public ::testing::TestWithParam<WideRangeCase> {};

TEST_P(WideRangeTest, NeverTouchesBinsFromHalfTheFrameOn) {
    // The spans end at N / 2 = 128 bins inside larger buffers whose tail would
    // make marks if it were read and shows any write.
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
    RecordingCanvas canvas(kWidth, kHeight);

    DrawPeaks(kRate, n, canvas, kBottom, -1.0 / 255, GetParam().maxFreq, kStartGain, kStartCutBin,
              std::span<const double>(ampBuffer.data(), half),
              std::span<double>(floorBuffer.data(), half), pass);

    // Bin 127, the last with a magnitude, is a mark beside the 0 of bin 128
    // and is the last bin captured.
    const std::vector<Mark> found = marks(canvas);
    ASSERT_EQ(found.size(), 1u);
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

TEST(DrawPeaks, NoRateDrawsNothingAndChangesNothing) {
    for (std::int32_t rate : {0, -22050}) {
        std::vector<double> amp(1024, 0.0);
        amp[41] = 500.0;
        std::vector<double> floor(1024, 0.0);
        PeakPass pass{7.0, true, 3.0};
        RecordingCanvas canvas(kWidth, kHeight);

        DrawPeaks(rate, kFrame, canvas, kBottom, -1.0 / 255, 2000.0, kStartGain, kStartCutBin, amp,
                  floor, pass);

        EXPECT_THAT(canvas.ops(), IsEmpty());
        EXPECT_EQ(pass.threshold, 7.0);
        EXPECT_TRUE(pass.noiseCapture);
        EXPECT_EQ(pass.peakMax, 3.0);
        EXPECT_THAT(floor, Each(0.0));
    }
}

}  // namespace
}  // namespace views
