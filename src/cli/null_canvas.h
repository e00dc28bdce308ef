#pragma once

#include "views/canvas.h"

namespace cli {

// A surface that draws nothing. The command line never shows the views, yet
// the workspace draws them on every refresh, so the drawing has to cost as
// little as possible. Only the state a drawer may read back is kept.
class NullCanvas final : public Canvas {
  public:
    void setSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    int width() const override { return width_; }
    int height() const override { return height_; }
    void setBrushColour(Colour colour) override { brush_ = colour; }
    Colour brushColour() const override { return brush_; }
    void setPenColour(Colour) override {}
    void setPenStyle(PenStyle) override {}
    void setTextColour(Colour) override {}
    void fillRect(int, int, int, int) override {}
    void rectangle(int, int, int, int) override {}
    void moveTo(int, int) override {}
    void lineTo(int, int) override {}
    void textOut(int, int, const std::string&) override {}

  private:
    int width_ = 0;
    int height_ = 0;
    Colour brush_ = colours::kWhite;
};

}  // namespace cli
