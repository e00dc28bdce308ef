#include "support/recording_canvas.h"

#include <utility>

namespace views {

RecordingCanvas::RecordingCanvas(int width, int height) : width_(width), height_(height) {
    // A full waveform redraw is a few thousand calls; start with room for one.
    ops_.reserve(4096);
}

void RecordingCanvas::record(CanvasOpKind kind, int x1, int y1, int x2, int y2, std::string text) {
    ops_.push_back(CanvasOp{kind, x1, y1, x2, y2, pen_, penStyle_, brush_, text_, std::move(text)});
}

void RecordingCanvas::setBrushColour(common::Colour colour) {
    brush_ = colour;
    record(CanvasOpKind::SetBrushColour, 0, 0, 0, 0);
}

void RecordingCanvas::setPenColour(common::Colour colour) {
    pen_ = colour;
    record(CanvasOpKind::SetPenColour, 0, 0, 0, 0);
}

void RecordingCanvas::setPenStyle(PenStyle style) {
    penStyle_ = style;
    record(CanvasOpKind::SetPenStyle, 0, 0, 0, 0);
}

void RecordingCanvas::setTextColour(common::Colour colour) {
    text_ = colour;
    record(CanvasOpKind::SetTextColour, 0, 0, 0, 0);
}

void RecordingCanvas::fillRect(int x1, int y1, int x2, int y2) {
    record(CanvasOpKind::FillRect, x1, y1, x2, y2);
}

void RecordingCanvas::rectangle(int x1, int y1, int x2, int y2) {
    record(CanvasOpKind::Rectangle, x1, y1, x2, y2);
}

void RecordingCanvas::moveTo(int x, int y) {
    currentX_ = x;
    currentY_ = y;
    record(CanvasOpKind::MoveTo, x, y, x, y);
}

void RecordingCanvas::lineTo(int x, int y) {
    record(CanvasOpKind::LineTo, currentX_, currentY_, x, y);
    currentX_ = x;
    currentY_ = y;
}

void RecordingCanvas::textOut(int x, int y, const std::string& text) {
    record(CanvasOpKind::TextOut, x, y, x, y, text);
}

std::vector<CanvasOp> RecordingCanvas::opsOf(CanvasOpKind kind) const {
    std::vector<CanvasOp> selected;
    for (const CanvasOp& op : ops_) {
        if (op.kind == kind) {
            selected.push_back(op);
        }
    }
    return selected;
}

}  // namespace views
