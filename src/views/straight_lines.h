#pragma once

#include "views/canvas.h"

namespace views {

// A line from (x, top) down to (x, bottom), the end point left out.
inline void VerticalLine(Canvas& canvas, int x, int top, int bottom) {
    canvas.MoveTo(x, top);
    canvas.LineTo(x, bottom);
}

// A line from (left, y) across to (right, y), the end point left out.
inline void HorizontalLine(Canvas& canvas, int y, int left, int right) {
    canvas.MoveTo(left, y);
    canvas.LineTo(right, y);
}

}  // namespace views
