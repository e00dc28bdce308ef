/*
 * Turns spectrum peaks into marks on a canvas. Begin sets the pen and the columns per bin that Add
 * relies on, so it must come first.
 */
#include "views/spectrum_marks.h"

#include "common/rounding.h"

namespace views {

namespace {

constexpr int kBarWidth = 4;

}  // namespace

double SpectrumScale(int bits) {
    switch (bits) {
        case 8:
            return -1.0;
        case 16:
            return -1.0 / 255;
        default:
            return 0.0;
    }
}

PeakMarks::PeakMarks(Canvas& canvas, int baseline, double scale, double fftGain)
    : canvas_(canvas), baseline_(baseline), verticalScale_(fftGain * scale) {}

void PeakMarks::Begin(std::int64_t binLimit) {
    // With 400 columns and a bin limit of 1600 a bin takes 0.5 columns, so bin 800 reaches the
    // right edge.
    dx_ = static_cast<double>(2 * canvas_.Width()) / static_cast<double>(binLimit);
    canvas_.SetPenColour(common::colours::kWhite);
}

void PeakMarks::Add(const analysis::SpectrumPeak& peak) {
    const int x = common::RoundEven32(static_cast<double>(peak.bin) * dx_);
    // At 16 bits and gain 1, height 5100 on baseline 200 gives row 180.
    const int y = common::RoundEven32(verticalScale_ * peak.height + baseline_);
    if (peak.strong) {
        canvas_.Rectangle(x, y, x + kBarWidth, baseline_);
    } else {
        canvas_.MoveTo(x, y);
        canvas_.LineTo(x, baseline_);
    }
}

}  // namespace views
