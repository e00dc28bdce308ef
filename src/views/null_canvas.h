#pragma once

#include "views/canvas.h"

namespace views {

// A surface that draws nothing, for work that never shows the views (the
// command line, long runs in tests) while the workspace still draws them on
// every refresh. Only the state a drawer may read back is kept, so drawing on
// it costs next to nothing and allocates nothing.
class NullCanvas final : public Canvas {
  public:
    void setSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    int width() const override { return width_; }
    int height() const override { return height_; }
    void setBrushColour(common::Colour colour) override { brush_ = colour; }
    common::Colour brushColour() const override { return brush_; }
    void setPenColour(common::Colour) override {}
    void setPenStyle(PenStyle) override {}
    void setTextColour(common::Colour) override {}
    void fillRect(int, int, int, int) override {}
    void rectangle(int, int, int, int) override {}
    void moveTo(int, int) override {}
    void lineTo(int, int) override {}
    void textOut(int, int, const std::string&) override {}

  private:
    int width_ = 0;
    int height_ = 0;
    common::Colour brush_ = common::colours::kWhite;
};

}  // namespace views
