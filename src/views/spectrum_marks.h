#pragma once

#include <cstdint>
#include <span>

#include "views/canvas.h"

namespace views {

// Pixels per unit of spectrum height at gain 1 for a bit depth: negative so
// that marks grow upwards, 0 for depths the view does not support.
double SpectrumScale(int bits);

// What one drawing pass reads and updates besides the canvas.
struct PeakPass {
    double threshold;   // marks higher than this are bars, others lines
    bool noiseCapture;  // armed: this pass takes the spectrum as the noise floor
    double peakMax;     // out: the highest mark of the pass
};

// One channel's spectrum as marks standing on row `baseline`: every local
// maximum of fftAmp less fftAmpFil among the bins below the bin limit, with its
// left neighbour above `cutBin`. A mark above the threshold is a four-pixel bar
// outlined white and filled with the current brush, any other a white line.
// When `noiseCapture` is armed the pass copies fftAmp into fftAmpFil as it goes,
// then sets the threshold to the highest mark (at least 10) and disarms.
// Bins from n / 2 on, and any beyond the spans, are never read or written and
// count as 0. A rate of 0 or less draws nothing and changes nothing.
void DrawPeaks(std::int32_t rate, std::int32_t n, Canvas& canvas, int baseline, double scale,
               double fftMaxFreq, double fftGain, std::uint32_t cutBin,
               std::span<const double> fftAmp, std::span<double> fftAmpFil, PeakPass& pass);

}  // namespace views
