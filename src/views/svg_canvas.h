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
    std::string Elements();

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void SetBrushColour(common::Colour colour) override { brush_ = colour; }
    common::Colour BrushColour() const override { return brush_; }
    void SetPenColour(common::Colour colour) override;
    void SetPenStyle(PenStyle style) override;
    void SetTextColour(common::Colour colour) override { text_ = colour; }

    void FillRect(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const std::string& text) override;

  private:
    void EndPath();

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
