#pragma once

#include <complex>
#include <span>
#include <vector>

#include "pitch/frame_layout.h"

namespace pitch {

// A dip of the difference function between two samples: its lag, and the
// normalised difference there.
struct DipBetween {
    double lag = 0.0;
    double depth = 0.0;
};

// YIN's difference function of a frame, d(τ) = Σ (x[j] − x[j+τ])² over the
// window that starts after the frame's margin, for the lags 0 ... longestLag + 1, and its
// cumulative mean normalised form d'(τ) = d(τ) · τ / Σ_{k≤τ} d(k), with d'(0) = 1. The sums of
// products come from one transform of the frame and one of its window.
class DifferenceFunction {
  public:
    explicit DifferenceFunction(const FrameLayout& layout);

    // `frame` holds layout.length samples.
    void Compute(std::span<const float> frame);

    std::span<const double> Raw() const { return raw_; }
    std::span<const double> Normalised() const { return normalised_; }

    // The lag, between lag − 1 and lag + 1, at which the difference function
    // between the samples is lowest near its dip at the whole `lag`, and how
    // deep it is there: the correlation between the lags is the transform's
    // own band-limited interpolation, not a parabola, whose bias reaches
    // cents at short periods, where the nearest whole lag may also lie well
    // up the side of a dip.
    DipBetween DipBetweenSamples(int lag) const;
    // The quicker estimate: the lowest point of the parabola through the dip's
    // three values.
    double ParabolicDip(int lag) const;

  private:
    FrameLayout layout_;
    std::vector<std::complex<double>> frameSpectrum_;
    // The transform of the correlation r(τ), kept for the lags between samples.
    std::vector<std::complex<double>> correlationSpectrum_;
    // Running sums of the squared samples from the window's first on.
    std::vector<double> energies_;
    // The fade over each margin, from its outer end inwards.
    std::vector<double> taper_;
    std::vector<double> raw_;
    std::vector<double> normalised_;
    // Σ_{k≤τ} d(k).
    std::vector<double> cumulative_;
};

}  // namespace pitch
