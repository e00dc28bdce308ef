/*
 * Checks what a canvas records: where lines begin, which state an entry carries, and what outlasts
 * a clear.
 */
#include "support/recording_canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace views {
namespace {

using ::testing::IsEmpty;

TEST(RecordingCanvas, LinesRunFromTheCurrentPoint) {
    RecordingCanvas canvas(10, 20);
    canvas.MoveTo(1, 2);
    canvas.LineTo(3, 4);
    // No MoveTo in between, so this line must begin at (3, 4), where the last one ended.
    canvas.LineTo(5, 6);

    const auto lines = canvas.OpsOf(CanvasOpKind::LineTo);
    // Fatal on failure, because the lines below index both entries.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::vector<int>({lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2}),
              std::vector<int>({1, 2, 3, 4}));
    EXPECT_EQ(std::vector<int>({lines[1].x1, lines[1].y1, lines[1].x2, lines[1].y2}),
              std::vector<int>({3, 4, 5, 6}));
}

TEST(RecordingCanvas, EveryCallCarriesTheStateInForce) {
    RecordingCanvas canvas(10, 20);
    EXPECT_EQ(canvas.Width(), 10);
    EXPECT_EQ(canvas.Height(), 20);
    canvas.SetPenColour(common::colours::kGreen);
    canvas.SetPenStyle(PenStyle::Dotted);
    canvas.SetBrushColour(common::colours::kRed);
    canvas.SetTextColour(common::colours::kBlue);
    canvas.TextOut(7, 8, "10");

    // A reference into the record, good only while no further call is made on the canvas.
    const CanvasOp& text = canvas.Ops().back();
    EXPECT_EQ(text.kind, CanvasOpKind::TextOut);
    EXPECT_EQ(text.text, "10");
    EXPECT_EQ(text.penColour, common::colours::kGreen);
    EXPECT_EQ(text.penStyle, PenStyle::Dotted);
    EXPECT_EQ(text.brushColour, common::colours::kRed);
    EXPECT_EQ(text.textColour, common::colours::kBlue);
    // Four setters and the text make five entries; index 3 is the last setter.
    EXPECT_EQ(canvas.Ops().size(), 5u);
    EXPECT_EQ(canvas.Ops()[3].kind, CanvasOpKind::SetTextColour);
}

TEST(RecordingCanvas, ClearForgetsTheCallsButKeepsTheState) {
    RecordingCanvas canvas(10, 20);
    // Black differs from the white a canvas starts with, so a reset by Clear would show.
    canvas.SetBrushColour(common::colours::kBlack);
    canvas.MoveTo(4, 5);
    canvas.Clear();
    EXPECT_THAT(canvas.Ops(), IsEmpty());

    canvas.LineTo(6, 7);
    EXPECT_EQ(canvas.BrushColour(), common::colours::kBlack);
    // The MoveTo is gone from the record, but its point still starts this line.
    EXPECT_EQ(canvas.Ops()[0].x1, 4);
    EXPECT_EQ(canvas.Ops()[0].y1, 5);
}

}  // namespace
}  // namespace views
