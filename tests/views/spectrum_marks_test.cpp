/*
 * Feeds spectrum peaks to PeakMarks and checks the bars and lines that reach a RecordingCanvas.
 * Begin receives the bin limit that sets the horizontal spacing, and Add then draws one mark per
 * peak. A mark runs from its baseline to baseline + magnitude × scale × gain, where the scale is
 * negative because rows count downwards. Marks reduces the recorded operations to plain shapes, so
 * that the tests can compare whole pictures.
 */
#include "views/spectrum_marks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "support/recording_canvas.h"

namespace views {
namespace {

using ::testing::ElementsAre;

constexpr int kWidth = 561;
constexpr int kHeight = 127;
constexpr int kBottom = 126;
constexpr double kStartGain = 66.0;
// The start-up view shows 2000 Hz of a 22050 Hz sound in frames of 2048, which
// spreads 372 bins over twice its width: dx = 1122 / 372.
constexpr std::int64_t kStartBinLimit = 372;

// The defaults are a mono view of 16-bit sound: the baseline is the bottom row and the scale is
// what SpectrumScale gives for 16 bits.
void Draw(std::initializer_list<analysis::SpectrumPeak> peaks, RecordingCanvas& canvas,
          int baseline = kBottom, double scale = -1.0 / 255) {
    PeakMarks marks(canvas, baseline, scale, kStartGain);
    // Begin has to come before the first Add, since a bin has no column until the limit is known.
    marks.Begin(kStartBinLimit);
    for (const analysis::SpectrumPeak& peak : peaks) {
        marks.Add(peak);
    }
}

struct Mark {
    // True for a rectangle, false for a line.
    bool bar;
    int x1, y1, x2, y2;
    bool operator==(const Mark&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, which would
// otherwise show raw bytes.
void PrintTo(const Mark& m, std::ostream* os) {
    *os << (m.bar ? "bar " : "line ") << m.x1 << "," << m.y1 << " " << m.x2 << "," << m.y2;
}

// Keeps the drawing order and skips other operations, such as the MoveTo that precedes a line, so
// that one mark gives one entry.
std::vector<Mark> Marks(const RecordingCanvas& canvas) {
    std::vector<Mark> found;
    for (const CanvasOp& op : canvas.Ops()) {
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
    // A scale of 0 flattens marks onto their baseline, as the UnsupportedDepthCollapses case below
    // shows.
    EXPECT_EQ(SpectrumScale(24), 0.0);
    EXPECT_EQ(SpectrumScale(0), 0.0);
}

struct MarkCase {
    const char* name;
    analysis::SpectrumPeak peak;
    int baseline;
    double scale;
    Mark mark;
};

class MarkGeometryTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkGeometryTest, StandsOnTheBaselineAtItsBin) {
    const MarkCase& c = GetParam();
    RecordingCanvas canvas(kWidth, kHeight);
    // The brush is set by the caller and must come through unchanged, while the white pen is
    // chosen by PeakMarks itself.
    canvas.SetBrushColour(common::colours::kBlue);

    Draw({c.peak}, canvas, c.baseline, c.scale);

    EXPECT_THAT(Marks(canvas), ElementsAre(c.mark));
    for (const CanvasOp& op : canvas.Ops()) {
        if (op.kind == CanvasOpKind::Rectangle || op.kind == CanvasOpKind::LineTo) {
            EXPECT_EQ(op.penColour, common::colours::kWhite);
            EXPECT_EQ(op.brushColour, common::colours::kBlue);
        }
    }
}

// Bin 41 (440 Hz) lands on column Round(41 × 1122 / 372) = 124.
INSTANTIATE_TEST_SUITE_P(
    Peaks, MarkGeometryTest,
    ::testing::Values(
        MarkCase{"TallMonoBar", {41, 386.4, true}, kBottom, -1.0 / 255, {true, 124, 26, 128, 126}},
        MarkCase{
            "LowMarkIsALine", {41, 5.0, false}, kBottom, -1.0 / 255, {false, 124, 125, 124, 126}},
        MarkCase{"FirstOfStereoOnTheMiddleRow",
                 {41, 386.4, true},
                 64,
                 -1.0 / 255,
                 {true, 124, -36, 128, 64}},
        MarkCase{"EightBit", {41, 100.0 / 66, false}, kBottom, -1.0, {false, 124, 26, 124, 126}},
        MarkCase{"UnsupportedDepthCollapses",
                 {41, 386.4, true},
                 kBottom,
                 0.0,
                 {true, 124, 126, 128, 126}},
        MarkCase{"HighBinIsDrawnRightOfTheView",
                 {300, 50.0, true},
                 kBottom,
                 -1.0 / 255,
                 {true, 905, 113, 909, 126}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PeakMarks, OnlyStrongPeaksAreBars) {
    RecordingCanvas canvas(kWidth, kHeight);

    // The magnitudes differ by a millionth around 10, and the expected shape follows the flag in
    // each peak's third field; PeakMarks is passed no threshold here.
    Draw({{41, 10.0, false}, {61, 10.000001, true}}, canvas);

    const std::vector<Mark> found = Marks(canvas);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_FALSE(found[0].bar);
    EXPECT_TRUE(found[1].bar);
}

TEST(PeakMarks, TheBinLimitLiesAtTwiceTheWidth) {
    RecordingCanvas canvas(kWidth, kHeight);

    // Bin 372 is the limit itself and is still drawn, at 372 × 1122 / 372 = 1122, twice the width
    // of 561.
    Draw({{370, 50.0, true}, {372, 50.0, true}}, canvas);

    const std::vector<Mark> found = Marks(canvas);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].x1, 1116);  // Round(370 × 1122 / 372)
    EXPECT_EQ(found[1].x1, 1122);
}

}  // namespace
}  // namespace views
