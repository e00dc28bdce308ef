#pragma once

#include "views/canvas.h"

namespace views {

// A surface that draws nothing, for work that never shows the views (the
// command line, long runs in tests) while the workspace still draws them on
// every refresh. Only the state a drawer may read back is kept, so drawing on
// it costs next to nothing and allocates nothing.
class NullCanvas final : public Canvas {
  public:
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetBrushColour(common::Colour colour) override { brush_ = colour; }
    common::Colour BrushColour() const override { return brush_; }
    void SetPenColour(common::Colour) override {}
    void SetPenStyle(PenStyle) override {}
    void SetTextColour(common::Colour) override {}
    void FillRect(int, int, int, int) override {}
    void Rectangle(int, int, int, int) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void TextOut(int, int, const std::string&) override {}

  private:
    int width_ = 0;
    int height_ = 0;
    common::Colour brush_ = common::colours::kWhite;
};

}  // namespace views
