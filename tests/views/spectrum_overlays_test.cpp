/*
 * Checks the conversion between a row of the spectrum view and a threshold, and the two overlay
 * lines drawn on it. ThresholdFromRow computes (row − base) / (scale × gain), and
 * DrawThresholdLine goes the opposite way and rounds to a row. Feeding one into the other must
 * therefore lead back to the starting row. DrawCutMarker stands apart and needs only a column.
 */
#include "views/spectrum_overlays.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/recording_canvas.h"

namespace views {
namespace {

constexpr int kWidth = 561;
constexpr int kHeight = 127;
constexpr double kBase = 126.0;
constexpr double kScale16 = -1.0 / 255;

struct RowCase {
    int row;
    double scale;
    double gain;
    // Empty when the row gives no threshold, which happens when the scale or the gain is 0 and the
    // division has no result.
    std::optional<double> threshold;
};

class ThresholdFromRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(ThresholdFromRowTest, MeasuresFromTheBottomRow) {
    const RowCase& c = GetParam();
    const std::optional<double> threshold = ThresholdFromRow(c.row, kBase, c.scale, c.gain);
    // Has to be an ASSERT: the dereference below is undefined if the result is empty while a value
    // was expected.
    ASSERT_EQ(threshold.has_value(), c.threshold.has_value());
    if (c.threshold) {
        // Compared with a tolerance because −1 / 255 has no exact binary form.
        EXPECT_NEAR(*threshold, *c.threshold, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ThresholdFromRowTest,
    ::testing::Values(RowCase{26, kScale16, 66.0, 100.0 * 255 / 66},
                      RowCase{26, -1.0, 66.0, 100.0 / 66}, RowCase{126, kScale16, 66.0, 0.0},
                      // Below the bottom row the threshold goes negative: every mark is a bar.
                      RowCase{127, -1.0, 1.0, -1.0},
                      // A depth the view does not draw leaves the threshold alone.
                      RowCase{26, 0.0, 66.0, std::nullopt}, RowCase{26, -1.0, 0.0, std::nullopt}));

TEST(ThresholdLine, LiesOnTheRowThatSetTheThreshold) {
    for (double scale : {kScale16, -1.0}) {
        for (double gain : {1.0, 66.0, 80.0}) {
            for (int row : {0, 26, 63, 126}) {
                RecordingCanvas canvas(kWidth, kHeight);
                // The result is dereferenced unchecked, which holds only while the scales and
                // gains in these loops stay non-zero.
                DrawThresholdLine(canvas, kBase, scale, *ThresholdFromRow(row, kBase, scale, gain),
                                  gain);
                const auto lines = canvas.OpsOf(CanvasOpKind::LineTo);
                ASSERT_EQ(lines.size(), 1u);
                EXPECT_EQ(std::vector<int>({lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2}),
                          std::vector<int>({0, row, kWidth, row}))
                    << scale << " " << gain;
                EXPECT_EQ(lines[0].penColour, common::colours::kGreen);
            }
        }
    }
}

TEST(ThresholdLine, StartUpThresholdOfSixteenBitSound) {
    RecordingCanvas canvas(kWidth, kHeight);
    DrawThresholdLine(canvas, kBase, kScale16, 10.0, 66.0);  // 126 − 2.59
    EXPECT_EQ(canvas.OpsOf(CanvasOpKind::LineTo)[0].y2, 123);
}

TEST(CutMarker, IsAGreenLineDownTheWholeView) {
    RecordingCanvas canvas(kWidth, kHeight);
    DrawCutMarker(canvas, 100);
    const auto lines = canvas.OpsOf(CanvasOpKind::LineTo);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(std::vector<int>({lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2}),
              std::vector<int>({100, 0, 100, kHeight}));
    EXPECT_EQ(lines[0].penColour, common::colours::kGreen);
}

}  // namespace
}  // namespace views
