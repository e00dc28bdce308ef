#include "views/spectrum_overlays.h"

#include "common/rounding.h"

namespace views {

void DrawThresholdLine(Canvas& canvas, double base, double scale, double threshold,
                       double fftGain) {
    canvas.setPenColour(common::colours::kGreen);
    const int y = common::RoundEven32(scale * threshold * fftGain + base);
    canvas.moveTo(0, y);
    canvas.lineTo(canvas.width(), y);
}

void DrawCutMarker(Canvas& canvas, int cutX) {
    canvas.setPenColour(common::colours::kGreen);
    canvas.moveTo(cutX, 0);
    canvas.lineTo(cutX, canvas.height());
}

std::optional<double> ThresholdFromRow(int y, double base, double scale, double fftGain) {
    const double pixelsPerUnit = scale * fftGain;
    if (pixelsPerUnit == 0.0) {
        return std::nullopt;
    }
    return (y - base) / pixelsPerUnit;
}

}  // namespace views
