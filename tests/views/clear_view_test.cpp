/*
 * Clears one view on a recording canvas and checks that this made exactly one fill, from (0, 0) to
 * the full 561 by 174, with a black brush that is still selected afterwards.
 */
#include "views/clear_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/recording_canvas.h"

namespace views {
namespace {

constexpr int kWaveWidth = 561;
constexpr int kWaveHeight = 174;

TEST(ClearView, FillsTheWholeViewBlackAndLeavesTheBrushBlack) {
    RecordingCanvas canvas(kWaveWidth, kWaveHeight);
    ClearView(canvas);

    const auto fills = canvas.OpsOf(CanvasOpKind::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].brushColour, common::colours::kBlack);
    EXPECT_EQ(std::vector<int>({fills[0].x1, fills[0].y1, fills[0].x2, fills[0].y2}),
              std::vector<int>({0, 0, kWaveWidth, kWaveHeight}));
    EXPECT_EQ(canvas.BrushColour(), common::colours::kBlack);
}

}  // namespace
}  // namespace views
