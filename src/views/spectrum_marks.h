#pragma once

#include <cstdint>

#include "analysis/spectrum_peaks.h"
#include "views/canvas.h"

namespace views {

// Pixels per unit of spectrum height at gain 1 for a bit depth: negative so
// that marks grow upwards, 0 for depths the view does not support.
double SpectrumScale(int bits);

// One channel's spectrum peaks as marks standing on row `baseline`, the bin
// limit lying at twice the canvas width: a strong peak is a four-pixel bar
// outlined white and filled with the current brush, any other a white line.
class PeakMarks final : public analysis::PeakSink {
  public:
    PeakMarks(Canvas& canvas, int baseline, double scale, double fftGain);

    void Begin(std::int64_t binLimit) override;
    void Add(const analysis::SpectrumPeak& peak) override;

  private:
    Canvas& canvas_;
    int baseline_;
    double verticalScale_;
    double dx_ = 0.0;
};

}  // namespace views
