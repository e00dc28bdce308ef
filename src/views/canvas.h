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

    virtual int width() const = 0;
    virtual int height() const = 0;

    // The fill colour: used by fillRect and rectangle, and as the opaque
    // background behind text.
    virtual void setBrushColour(common::Colour colour) = 0;
    virtual common::Colour brushColour() const = 0;

    virtual void setPenColour(common::Colour colour) = 0;
    virtual void setPenStyle(PenStyle style) = 0;
    virtual void setTextColour(common::Colour colour) = 0;

    // Fills (x1, y1) .. (x2, y2) with the brush, right and bottom edges excluded.
    virtual void fillRect(int x1, int y1, int x2, int y2) = 0;
    // Outlines with the pen and fills with the brush, right and bottom edges excluded.
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void moveTo(int x, int y) = 0;
    // A one-pixel line from the current point, end point excluded; the end
    // point becomes the current point.
    virtual void lineTo(int x, int y) = 0;
    // UTF-8 text with its top-left corner at (x, y), in the text colour on the brush colour.
    virtual void textOut(int x, int y, const std::string& text) = 0;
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
