#include "support/recording_canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace views {
namespace {

using ::testing::IsEmpty;

TEST(RecordingCanvas, LinesRunFromTheCurrentPoint) {
    RecordingCanvas canvas(10, 20);
    canvas.moveTo(1, 2);
    canvas.lineTo(3, 4);
    canvas.lineTo(5, 6);

    const auto lines = canvas.opsOf(CanvasOpKind::LineTo);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::vector<int>({lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2}),
              std::vector<int>({1, 2, 3, 4}));
    EXPECT_EQ(std::vector<int>({lines[1].x1, lines[1].y1, lines[1].x2, lines[1].y2}),
              std::vector<int>({3, 4, 5, 6}));
}

TEST(RecordingCanvas, EveryCallCarriesTheStateInForce) {
    RecordingCanvas canvas(10, 20);
    EXPECT_EQ(canvas.width(), 10);
    EXPECT_EQ(canvas.height(), 20);
    canvas.setPenColour(common::colours::kGreen);
    canvas.setPenStyle(PenStyle::Dotted);
    canvas.setBrushColour(common::colours::kRed);
    canvas.setTextColour(common::colours::kBlue);
    canvas.textOut(7, 8, "10");

    const CanvasOp& text = canvas.ops().back();
    EXPECT_EQ(text.kind, CanvasOpKind::TextOut);
    EXPECT_EQ(text.text, "10");
    EXPECT_EQ(text.penColour, common::colours::kGreen);
    EXPECT_EQ(text.penStyle, PenStyle::Dotted);
    EXPECT_EQ(text.brushColour, common::colours::kRed);
    EXPECT_EQ(text.textColour, common::colours::kBlue);
    EXPECT_EQ(canvas.ops().size(), 5u);
    EXPECT_EQ(canvas.ops()[3].kind, CanvasOpKind::SetTextColour);
}

TEST(RecordingCanvas, ClearForgetsTheCallsButKeepsTheState) {
    RecordingCanvas canvas(10, 20);
    canvas.setBrushColour(common::colours::kBlack);
    canvas.moveTo(4, 5);
    canvas.clear();
    EXPECT_THAT(canvas.ops(), IsEmpty());

    canvas.lineTo(6, 7);
    EXPECT_EQ(canvas.brushColour(), common::colours::kBlack);
    EXPECT_EQ(canvas.ops()[0].x1, 4);
    EXPECT_EQ(canvas.ops()[0].y1, 5);
}

}  // namespace
}  // namespace views
