/*
 * Keeps a list of drawing calls, each stamped with the pen, brush and text state of its moment.
 * Setters store their value before recording, so their own entry already shows it. MoveTo and
 * LineTo share the current point, which is where the next line begins.
 */
#include "support/recording_canvas.h"

#include <utility>

namespace views {

RecordingCanvas::RecordingCanvas(int width, int height) : width_(width), height_(height) {
    // A full waveform redraw is a few thousand calls; start with room for one.
    ops_.reserve(4096);
}

void RecordingCanvas::Record(CanvasOpKind kind, int x1, int y1, int x2, int y2, std::string text) {
    ops_.push_back(CanvasOp{kind, x1, y1, x2, y2, pen_, penStyle_, brush_, text_, std::move(text)});
}

void RecordingCanvas::SetBrushColour(common::Colour colour) {
    brush_ = colour;
    Record(CanvasOpKind::SetBrushColour, 0, 0, 0, 0);
}

void RecordingCanvas::SetPenColour(common::Colour colour) {
    pen_ = colour;
    Record(CanvasOpKind::SetPenColour, 0, 0, 0, 0);
}

void RecordingCanvas::SetPenStyle(PenStyle style) {
    penStyle_ = style;
    Record(CanvasOpKind::SetPenStyle, 0, 0, 0, 0);
}

void RecordingCanvas::SetTextColour(common::Colour colour) {
    text_ = colour;
    Record(CanvasOpKind::SetTextColour, 0, 0, 0, 0);
}

void RecordingCanvas::FillRect(int x1, int y1, int x2, int y2) {
    Record(CanvasOpKind::FillRect, x1, y1, x2, y2);
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Record(CanvasOpKind::Rectangle, x1, y1, x2, y2);
}

void RecordingCanvas::MoveTo(int x, int y) {
    currentX_ = x;
    currentY_ = y;
    Record(CanvasOpKind::MoveTo, x, y, x, y);
}

void RecordingCanvas::LineTo(int x, int y) {
    // Recorded before the point moves; the other way round, the line would start at its own end.
    Record(CanvasOpKind::LineTo, currentX_, currentY_, x, y);
    currentX_ = x;
    currentY_ = y;
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text) {
    Record(CanvasOpKind::TextOut, x, y, x, y, text);
}

// Returns copies, so a result stays usable after Clear or further drawing, which could invalidate
// references into ops_.
std::vector<CanvasOp> RecordingCanvas::OpsOf(CanvasOpKind kind) const {
    std::vector<CanvasOp> selected;
    for (const CanvasOp& op : ops_) {
        if (op.kind == kind) {
            selected.push_back(op);
        }
    }
    return selected;
}

}  // namespace views
