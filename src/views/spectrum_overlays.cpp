/*
 * Draws the threshold and cut lines over a spectrum, and turns a row back into a threshold.
 */
#include "views/spectrum_overlays.h"

#include "common/rounding.h"
#include "views/straight_lines.h"

namespace views {

void DrawThresholdLine(Canvas& canvas, double base, double scale, double threshold,
                       double fftGain) {
    canvas.SetPenColour(common::colours::kGreen);
    const int y = common::RoundEven32(scale * threshold * fftGain + base);
    HorizontalLine(canvas, y, 0, canvas.Width());
}

void DrawCutMarker(Canvas& canvas, int cutX) {
    canvas.SetPenColour(common::colours::kGreen);
    VerticalLine(canvas, cutX, 0, canvas.Height());
}

std::optional<double> ThresholdFromRow(int y, double base, double scale, double fftGain) {
    const double pixelsPerUnit = scale * fftGain;
    // Here every threshold would fall on the base row, and the division below would be by zero.
    if (pixelsPerUnit == 0.0) {
        return std::nullopt;
    }
    // Inverts DrawThresholdLine: with base 200, scale -1 and gain 2, row 100 gives 50.
    return (y - base) / pixelsPerUnit;
}

}  // namespace views
