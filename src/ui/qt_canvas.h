#pragma once

#include <QFont>
#include <QImage>
#include <cstdint>
#include <functional>
#include <string>

#include "views/canvas.h"

namespace ui {

// A Canvas on a persistent QImage, with the pixel rules the views draw by:
// one-pixel lines whose end point is left out, rectangles whose right and
// bottom edges are left out, and text drawn on an opaque cell of the brush
// colour. Lines are rasterised here rather than by
// QPainter so that exactly those pixels, and no antialiased neighbours, change.
//
// Coordinates are logical pixels. The image holds device pixels, as many per
// logical pixel as the screen's device pixel ratio says: a one-pixel line is
// then that many device pixels wide, walked at device resolution, and text is
// drawn at the screen's own resolution. At a ratio of 1 the two are the same.
class QtCanvas final : public views::Canvas {
  public:
    // `changed` is called after every drawing operation, so that the widget
    // showing the image can schedule a repaint.
    QtCanvas(int width, int height, QFont font, std::function<void()> changed,
             qreal devicePixelRatio = 1.0);

    const QImage& Image() const { return image_; }

    // Moves the picture to another device pixel ratio, enlarged or reduced
    // until the views draw it again.
    void SetDevicePixelRatio(qreal devicePixelRatio);

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void SetBrushColour(common::Colour colour) override { brush_ = colour; }
    common::Colour BrushColour() const override { return brush_; }
    void SetPenColour(common::Colour colour) override { pen_ = colour; }
    void SetPenStyle(views::PenStyle style) override { penStyle_ = style; }
    void SetTextColour(common::Colour colour) override { text_ = colour; }

    void FillRect(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const std::string& text) override;

  private:
    void Fill(int x1, int y1, int x2, int y2, common::Colour colour);
    // The pixels from (x0, y0) towards (x1, y1), the end point left out.
    void Segment(int x0, int y0, int x1, int y1);
    // Sets the ratio and makes an image of its size, not yet drawn on.
    void SetScale(qreal devicePixelRatio);
    // A logical coordinate in device pixels.
    std::int64_t Device(int logical) const;
    // The square of the pen whose top-left device pixel is (x, y), inside the image.
    void Plot(std::int64_t x, std::int64_t y, QRgb rgb);

    int width_;
    int height_;
    qreal scale_ = 1.0;
    // The side of the square of device pixels that one logical pixel of a line covers.
    int penSize_ = 1;
    // Device pixels of each run of the dotted pen.
    int dotRun_ = 1;
    QImage image_;
    QFont font_;
    std::function<void()> changed_;
    common::Colour brush_ = common::colours::kWhite;
    common::Colour pen_ = common::colours::kBlack;
    views::PenStyle penStyle_ = views::PenStyle::Solid;
    common::Colour text_ = common::colours::kBlack;
    int currentX_ = 0;
    int currentY_ = 0;
};

}  // namespace ui
