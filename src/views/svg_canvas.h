#pragma once

#include <string>

#include "views/canvas.h"

namespace views {

// A Canvas that writes SVG elements: rectangles as rectangles, runs of lines
// in one pen as one path through the pixel centres, text as text in the
// window's font on a cell of the brush colour.
class SvgCanvas final : public Canvas {
  public:
    SvgCanvas(int width, int height) : width_(width), height_(height) {}

    // The elements drawn so far.
    std::string elements();

    int width() const override { return width_; }
    int height() const override { return height_; }

    void setBrushColour(common::Colour colour) override { brush_ = colour; }
    common::Colour brushColour() const override { return brush_; }
    void setPenColour(common::Colour colour) override;
    void setPenStyle(PenStyle style) override;
    void setTextColour(common::Colour colour) override { text_ = colour; }

    void fillRect(int x1, int y1, int x2, int y2) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void textOut(int x, int y, const std::string& text) override;

  private:
    void endPath();

    int width_;
    int height_;
    common::Colour brush_ = common::colours::kWhite;
    common::Colour pen_ = common::colours::kBlack;
    PenStyle penStyle_ = PenStyle::Solid;
    common::Colour text_ = common::colours::kBlack;
    int currentX_ = 0;
    int currentY_ = 0;
    std::string body_;
    // The path being drawn in the current pen, and where it now ends.
    std::string path_;
    int pathX_ = 0;
    int pathY_ = 0;
};

// "#rrggbb" of a 0x00BBGGRR colour.
std::string SvgColour(common::Colour colour);

}  // namespace views
