#pragma once

#include <complex>
#include <span>
#include <vector>

#include "pitch/frame_layout.h"

namespace pitch {

// YIN's difference function of a frame, d(τ) = Σ (x[j] − x[j+τ])² over the
// window, for the lags 0 ... longestLag + 1, and its cumulative mean
// normalised form d'(τ) = d(τ) · τ / Σ_{k≤τ} d(k), with d'(0) = 1. The sums
// of products come from one transform of the frame and one of its window.
class DifferenceFunction {
  public:
    explicit DifferenceFunction(const FrameLayout& layout);

    // `frame` holds layout.length samples.
    void Compute(std::span<const float> frame);

    std::span<const double> Raw() const { return raw_; }
    std::span<const double> Normalised() const { return normalised_; }

  private:
    FrameLayout layout_;
    std::vector<std::complex<double>> frameSpectrum_;
    std::vector<double> energies_;
    std::vector<double> raw_;
    std::vector<double> normalised_;
};

}  // namespace pitch
