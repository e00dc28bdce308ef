#pragma once

#include <optional>

#include "views/canvas.h"

namespace views {

// The green line across the spectrum view at the height of `threshold` above
// row `base`.
void DrawThresholdLine(Canvas& canvas, double base, double scale, double threshold, double fftGain);

// The green vertical line of the low cut at column cutX.
void DrawCutMarker(Canvas& canvas, int cutX);

// The threshold whose line lies on row y, measured from row `base`. A scale or
// gain of 0 (a bit depth the view does not draw) has no such threshold: the
// result is empty and the threshold should stay as it is.
std::optional<double> ThresholdFromRow(int y, double base, double scale, double fftGain);

}  // namespace views
