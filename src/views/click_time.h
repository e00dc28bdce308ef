#pragma once

#include <cstdint>
#include <string>

#include "views/canvas.h"

namespace views {

// A time in milliseconds as the click read-out shows it: rounded once to five
// significant digits or to three decimals, whichever is coarser, and written
// with exactly three decimals ("46.357", "185.430", "12346.000").
// Infinity and NaN come out as "inf" and "nan".
std::string FormatClickTime(double milliseconds);

// Writes in red, just right of column x at the top of the view, the time of
// that column within a frame of `frameSize` sample frames at `rate` Hz. When
// the time is not finite (a rate of 0) nothing is written.
void DrawClickTime(int x, std::int32_t frameSize, std::uint32_t rate, Canvas& canvas);

}  // namespace views
