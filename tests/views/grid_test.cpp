/*
 * Draws time and frequency grids on a RecordingCanvas and compares the columns of the lines and
 * the places of the labels with hand-worked values. DrawTimeGrid takes its span from frame size
 * and rate, DrawFrequencyGrid is given a range in hertz, and DrawGrid takes two steps and a span
 * directly. In all three a step s over a span lands on column s / span × 561, rounded with halves
 * to even. Dotted lines mark the fine step, solid lines the labelled one, and a line that would
 * fall on the right edge is left out.
 */
#include "views/grid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "canvas_queries.h"
#include "support/recording_canvas.h"

namespace views {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using testing::LineColumns;
using testing::Texts;

constexpr int kWaveWidth = 561;
constexpr int kWaveHeight = 174;

struct TimeGridCase {
    // Becomes the suffix of the test's name, so it must be unique within the suite and made of
    // letters and digits.
    const char* name;
    std::uint32_t rate;
    std::int32_t frameSize;
    int gridStep;
    // Columns of the fine step. They include the places of the labelled lines as well: at 22050 Hz
    // column 60 is both the second 5 ms step and the first 10 ms step.
    std::vector<int> dotted;
    std::vector<int> labelled;
};

class TimeGridTest : public ::testing::TestWithParam<TimeGridCase> {};

TEST_P(TimeGridTest, DrawsLinesLeftOfTheRightEdge) {
    const TimeGridCase& c = GetParam();
    RecordingCanvas canvas(kWaveWidth, kWaveHeight);
    // The labelled step is 10 ms in all cases; only the fine step varies.
    DrawTimeGrid(c.rate, c.gridStep, 10, c.frameSize, canvas);

    EXPECT_THAT(LineColumns(canvas, PenStyle::Dotted), ElementsAreArray(c.dotted));
    EXPECT_THAT(LineColumns(canvas, PenStyle::Solid), ElementsAreArray(c.labelled));
}

// The columns follow from the frame's duration. 256 samples at 22050 Hz last 11.61 ms, so 1 ms is
// 48.32 columns and the only 10 ms line falls on 483. 2048 samples at 8000 Hz last 256 ms, so the
// last 5 ms step, 255 ms, falls on 559.
INSTANTIATE_TEST_SUITE_P(Frames, TimeGridTest,
                         ::testing::Values(
                             // 92.88 ms: the 19th dotted line would fall at 574, beyond the view.
                             TimeGridCase{"Frame2048At22050",
                                          22050,
                                          2048,
                                          5,
                                          {30, 60, 91, 121, 151, 181, 211, 242, 272, 302, 332, 362,
                                           393, 423, 453, 483, 513, 544},
                                          {60, 121, 181, 242, 302, 362, 423, 483, 544}},
                             TimeGridCase{"Frame256At22050",
                                          22050,
                                          256,
                                          1,
                                          {48, 97, 145, 193, 242, 290, 338, 387, 435, 483, 532},
                                          {483}},
                             TimeGridCase{
                                 "Frame2048At8000",
                                 8000,
                                 2048,
                                 5,
                                 {11,  22,  33,  44,  55,  66,  77,  88,  99,  110, 121, 131, 142,
                                  153, 164, 175, 186, 197, 208, 219, 230, 241, 252, 263, 274, 285,
                                  296, 307, 318, 329, 340, 351, 362, 373, 383, 394, 405, 416, 427,
                                  438, 449, 460, 471, 482, 493, 504, 515, 526, 537, 548, 559},
                                 {22,  44,  66,  88,  110, 131, 153, 175, 197, 219, 241, 263, 285,
                                  307, 329, 351, 373, 394, 416, 438, 460, 482, 504, 526, 548}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimeGrid, LinesSpanTheFullHeightInGreenWithRedLabels) {
    RecordingCanvas canvas(kWaveWidth, kWaveHeight);
    DrawTimeGrid(22050, 5, 10, 2048, canvas);

    for (const CanvasOp& line : canvas.OpsOf(CanvasOpKind::LineTo)) {
        EXPECT_EQ(line.x1, line.x2);
        EXPECT_EQ(line.y1, 0);
        // The line ends at 174, one past the last row, so it covers the full height.
        EXPECT_EQ(line.y2, kWaveHeight);
        EXPECT_EQ(line.penColour, common::colours::kGreen);
    }
    for (const CanvasOp& label : canvas.OpsOf(CanvasOpKind::TextOut)) {
        EXPECT_EQ(label.y1, 0);
        EXPECT_EQ(label.textColour, common::colours::kRed);
        // A dotted pen may be selected for the fine lines, but it has to be solid again by the
        // time a label is written.
        EXPECT_EQ(label.penStyle, PenStyle::Solid);
    }
    // The grid leaves the pen solid for whatever is drawn next.
    EXPECT_EQ(canvas.Ops().back().penStyle, PenStyle::Solid);
}

TEST(TimeGrid, LabelsAreCentredOnTheirLines) {
    RecordingCanvas at22050(kWaveWidth, kWaveHeight);
    DrawTimeGrid(22050, 5, 10, 2048, at22050);
    // A two-digit label starts 5 columns left of its line: 60 − 5 = 55 for "10" and 544 − 5 = 539
    // for "90".
    const std::vector<std::pair<int, std::string>> expected22050 = {
        {55, "10"},  {116, "20"}, {176, "30"}, {237, "40"}, {297, "50"},
        {357, "60"}, {418, "70"}, {478, "80"}, {539, "90"}};
    EXPECT_THAT(Texts(at22050), ElementsAreArray(expected22050));

    RecordingCanvas at8000(kWaveWidth, kWaveHeight);
    DrawTimeGrid(8000, 5, 10, 2048, at8000);
    const auto labels = Texts(at8000);
    ASSERT_EQ(labels.size(), 25u);
    // Three digits move the start 8 columns left. The tenth label, 100 ms, belongs to the line on
    // 219 and the last, 250 ms, to the line on 548.
    EXPECT_EQ(labels[9], std::make_pair(219 - 8, std::string("100")));
    EXPECT_EQ(labels.back(), std::make_pair(548 - 8, std::string("250")));
}

TEST(TimeGrid, RateZeroDrawsNothing) {
    RecordingCanvas canvas(kWaveWidth, kWaveHeight);
    DrawTimeGrid(0, 5, 10, 2048, canvas);
    // With a frame size of 0 as well, a plain division would be 0 / 0 instead of 2048 / 0, so both
    // forms are tried.
    DrawTimeGrid(0, 5, 10, 0, canvas);
    EXPECT_THAT(canvas.Ops(), IsEmpty());
}

// 2048 sample frames at a few hertz span minutes: hundreds of thousands of
// grid steps on 561 columns.
TEST(TimeGrid, SlowRatesDrawAtMostOneLineToAColumnAndNoLabelOverAnother) {
    for (const std::uint32_t rate : {1u, 3u, 50u, 1000u}) {
        SCOPED_TRACE(rate);
        RecordingCanvas canvas(kWaveWidth, kWaveHeight);
        DrawTimeGrid(rate, 5, 10, 2048, canvas);

        for (const PenStyle style : {PenStyle::Dotted, PenStyle::Solid}) {
            const std::vector<int> columns = LineColumns(canvas, style);
            // The loop below passes without comparing anything on an empty list, so a grid that
            // drew nothing has to be caught here.
            ASSERT_FALSE(columns.empty());
            for (std::size_t i = 1; i < columns.size(); ++i) {
                // Strictly rising columns prove that no column is drawn twice in one style. ASSERT
                // stops at the first offender instead of reporting hundreds.
                ASSERT_LT(columns[i - 1], columns[i]) << "line " << i;
            }
            EXPECT_LT(columns.back(), kWaveWidth);
        }
        const auto labels = Texts(canvas);
        ASSERT_FALSE(labels.empty());
        for (std::size_t i = 1; i < labels.size(); ++i) {
            const auto& [left, text] = labels[i - 1];
            // A label is taken to be 5 columns wide per character, and the next may start exactly
            // where it ends.
            EXPECT_GE(labels[i].first, left + 5 * static_cast<int>(text.size())) << text;
        }
    }
}

TEST(TimeGrid, AtOneHertzEachColumnShowsTheFirstStepThatFallsOnIt) {
    RecordingCanvas canvas(kWaveWidth, kWaveHeight);
    DrawTimeGrid(1, 5, 10, 2048, canvas);  // 2,048,000 ms over 561 columns

    const std::vector<int> dotted = LineColumns(canvas, PenStyle::Dotted);
    // A column spans about 3650 ms here, far more than the 5 ms step, so columns 0 to 560 all
    // receive a dotted line.
    EXPECT_EQ(dotted.size(), static_cast<std::size_t>(kWaveWidth));
    // "10" stands on column 0 and ends at column 5. The next label with room is
    // the five-digit one on column 17 (17 - 12 = 5), whose column starts at
    // 16.5 / 561 * 2,048,000 = 60,235 ms: its first 10 ms step is 60,240 ms.
    const auto labels = Texts(canvas);
    ASSERT_GE(labels.size(), 2u);
    // The first 10 ms step rounds to column 0, and the 5-column offset puts the label's start left
    // of the view; it is drawn all the same.
    EXPECT_EQ(labels[0], std::make_pair(-5, std::string("10")));
    EXPECT_EQ(labels[1], std::make_pair(5, std::string("60240")));
}

TEST(Grid, LabelOffsetGrowsWithTheLengthOfTheText) {
    // Labelled step l over a span of 2l puts the one line at column 280
    // (280.5 rounds to even); the offsets are 2, 5, 8, 10, 12 by length.
    const std::vector<std::pair<int, int>> stepAndStart = {
        {5, 278}, {50, 275}, {500, 272}, {5000, 270}, {50000, 268}};
    for (const auto& [step, start] : stepAndStart) {
        RecordingCanvas canvas(kWaveWidth, kWaveHeight);
        // The second step equals the span and would fall on column 561, the right edge, which
        // leaves exactly one label.
        DrawGrid(step, step, 2.0 * step, canvas);
        const auto labels = Texts(canvas);
        ASSERT_EQ(labels.size(), 1u) << step;
        EXPECT_EQ(labels[0].first, start) << step;
    }
}

TEST(Grid, StepsThatAreNotPositiveLeaveTheirFamilyOut) {
    RecordingCanvas canvas(kWaveWidth, kWaveHeight);
    // One step is zero and the other negative, so both ways of not being positive are covered in
    // one call.
    DrawGrid(0, -10, 100.0, canvas);
    EXPECT_THAT(canvas.OpsOf(CanvasOpKind::LineTo), IsEmpty());

    canvas.Clear();
    DrawGrid(0, 10, 100.0, canvas);
    EXPECT_THAT(LineColumns(canvas, PenStyle::Dotted), IsEmpty());
    // Steps 10 to 90 of 100 are drawn; the tenth would be on the right edge.
    EXPECT_EQ(LineColumns(canvas, PenStyle::Solid).size(), 9u);
}

TEST(FrequencyGrid, StartUpRangeHasNoLineOnTheRightEdge) {
    RecordingCanvas canvas(kWaveWidth, 127);
    // 100 Hz is 28.05 columns. The tenth line, at 280.5, rounds to the even 280, and the twentieth
    // would fall exactly on 561, so 19 dotted lines remain.
    DrawFrequencyGrid(2000.0, 100, 500, canvas);

    EXPECT_THAT(LineColumns(canvas, PenStyle::Dotted),
                ElementsAreArray({28, 56, 84, 112, 140, 168, 196, 224, 252, 280, 309, 337, 365, 393,
                                  421, 449, 477, 505, 533}));
    EXPECT_THAT(LineColumns(canvas, PenStyle::Solid), ElementsAreArray({140, 280, 421}));
    const std::vector<std::pair<int, std::string>> expected = {
        {132, "500"}, {270, "1000"}, {411, "1500"}};
    EXPECT_THAT(Texts(canvas), ElementsAreArray(expected));
}

}  // namespace
}  // namespace views
