#include "views/spectrum_overlays.h"

#include "common/rounding.h"

namespace views {

void DrawThresholdLine(Canvas& canvas, double base, double scale, double threshold,
                       double fftGain) {
    canvas.SetPenColour(common::colours::kGreen);
    const int y = common::RoundEven32(scale * threshold * fftGain + base);
    canvas.MoveTo(0, y);
    canvas.LineTo(canvas.Width(), y);
}

void DrawCutMarker(Canvas& canvas, int cutX) {
    canvas.SetPenColour(common::colours::kGreen);
    canvas.MoveTo(cutX, 0);
    canvas.LineTo(cutX, canvas.Height());
}

std::optional<double> ThresholdFromRow(int y, double base, double scale, double fftGain) {
    const double pixelsPerUnit = scale * fftGain;
    if (pixelsPerUnit == 0.0) {
        return std::nullopt;
    }
    return (y - base) / pixelsPerUnit;
}

}  // namespace views
