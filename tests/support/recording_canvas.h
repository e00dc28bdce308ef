#pragma once

#include <string>
#include <vector>

#include "views/canvas.h"

namespace views {

enum class CanvasOpKind {
    SetBrushColour,
    SetPenColour,
    SetPenStyle,
    SetTextColour,
    FillRect,
    Rectangle,
    MoveTo,
    LineTo,
    TextOut,
};

// One call made on a RecordingCanvas. Every entry carries the surface state in
// force when the call was made, so a test can ask "was this line green and
// dotted" without replaying the setters before it.
//   FillRect, Rectangle: (x1, y1) .. (x2, y2)
//   MoveTo, TextOut:     (x1, y1); x2, y2 repeat them
//   LineTo:              from the current point (x1, y1) to (x2, y2)
//   setters:             the new value is already in the state fields
struct CanvasOp {
    CanvasOpKind kind;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    common::Colour penColour = 0;
    PenStyle penStyle = PenStyle::Solid;
    common::Colour brushColour = 0;
    common::Colour textColour = 0;
    std::string text;
};

// A Canvas that draws nothing and remembers every call, for tests and
// benchmarks. Its state starts as a fresh surface would: white brush, black
// solid pen, black text, current point (0, 0).
class RecordingCanvas final : public Canvas {
  public:
    RecordingCanvas(int width, int height);

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void SetBrushColour(common::Colour colour) override;
    common::Colour BrushColour() const override { return brush_; }
    void SetPenColour(common::Colour colour) override;
    void SetPenStyle(PenStyle style) override;
    void SetTextColour(common::Colour colour) override;

    void FillRect(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const std::string& text) override;

    const std::vector<CanvasOp>& Ops() const { return ops_; }
    // The recorded calls of one kind, in call order.
    std::vector<CanvasOp> OpsOf(CanvasOpKind kind) const;
    // Forgets the record; the surface state (colours, style, current point) stays.
    void Clear() { ops_.clear(); }

  private:
    void Record(CanvasOpKind kind, int x1, int y1, int x2, int y2, std::string text = {});

    int width_;
    int height_;
    common::Colour brush_ = common::colours::kWhite;
    common::Colour pen_ = common::colours::kBlack;
    PenStyle penStyle_ = PenStyle::Solid;
    common::Colour text_ = common::colours::kBlack;
    int currentX_ = 0;
    int currentY_ = 0;
    std::vector<CanvasOp> ops_;
};

}  // namespace views
