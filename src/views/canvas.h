#pragma once

#include <string>
#include <utility>

#include "common/colour.h"

namespace views {

enum class PenStyle { Solid, Dotted };

// The drawing surface of one view. Coordinates are pixels from the top-left
// corner; drawing outside the surface is clipped by the implementation.
class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // The fill colour: used by FillRect and Rectangle, and as the opaque
    // background behind text.
    virtual void SetBrushColour(common::Colour colour) = 0;
    virtual common::Colour BrushColour() const = 0;

    virtual void SetPenColour(common::Colour colour) = 0;
    virtual void SetPenStyle(PenStyle style) = 0;
    virtual void SetTextColour(common::Colour colour) = 0;

    // Fills (x1, y1) .. (x2, y2) with the brush, right and bottom edges excluded.
    virtual void FillRect(int x1, int y1, int x2, int y2) = 0;
    // Outlines with the pen and fills with the brush, right and bottom edges excluded.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // A one-pixel line from the current point, end point excluded; the end
    // point becomes the current point.
    virtual void LineTo(int x, int y) = 0;
    // UTF-8 text with its top-left corner at (x, y), in the text colour on the brush colour.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
};

// Puts the corners of the rectangle (x1, y1) .. (x2, y2) in order, whichever
// way round they were given; false when the rectangle covers no pixel.
inline bool OrderCorners(int& x1, int& y1, int& x2, int& y2) {
    if (x2 < x1) {
        std::swap(x1, x2);
    }
    if (y2 < y1) {
        std::swap(y1, y2);
    }
    return x2 != x1 && y2 != y1;
}

}  // namespace views
