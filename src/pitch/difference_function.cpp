#include "pitch/difference_function.h"

#include <algorithm>
#include <cstddef>

#include "pitch/real_transform.h"

namespace pitch {

namespace {

std::size_t Index(int value) {
    return static_cast<std::size_t>(value);
}

}  // namespace

DifferenceFunction::DifferenceFunction(const FrameLayout& layout)
    : layout_(layout),
      frameSpectrum_(Index(layout.transformSize / 2 + 1)),
      energies_(Index(layout.length + 1)),
      raw_(Index(layout.longestLag + 2)),
      normalised_(Index(layout.longestLag + 2)) {}

void DifferenceFunction::Compute(std::span<const float> frame) {
    RealTransform& transform = RealTransform::ForThisThread(layout_.transformSize);
    const std::span<double> signal = transform.Signal();
    const std::span<std::complex<double>> spectrum = transform.Spectrum();

    std::copy(frame.begin(), frame.end(), signal.begin());
    std::fill(signal.begin() + layout_.length, signal.end(), 0.0);
    transform.Forward();
    std::copy(spectrum.begin(), spectrum.end(), frameSpectrum_.begin());

    std::fill(signal.begin() + layout_.window, signal.end(), 0.0);
    transform.Forward();
    // The window's spectrum conjugated against the frame's: the correlation
    // r(τ) = Σ_{j<window} x[j] x[j+τ], free of wrap-around as the transform
    // is at least a frame long.
    for (std::size_t bin = 0; bin < spectrum.size(); ++bin) {
        spectrum[bin] = frameSpectrum_[bin] * std::conj(spectrum[bin]);
    }
    transform.Inverse();

    energies_[0] = 0.0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const double sample = frame[i];
        energies_[i + 1] = energies_[i] + sample * sample;
    }
    const double scale = 1.0 / layout_.transformSize;
    const std::size_t window = Index(layout_.window);
    double runningSum = 0.0;
    for (std::size_t lag = 0; lag < raw_.size(); ++lag) {
        const double windowEnergy = energies_[window] - energies_[0];
        const double laggedEnergy = energies_[lag + window] - energies_[lag];
        // Rounding may leave a tiny negative value where the frame repeats exactly.
        raw_[lag] = std::max(0.0, windowEnergy + laggedEnergy - 2.0 * scale * signal[lag]);
        if (lag == 0) {
            normalised_[0] = 1.0;
            continue;
        }
        runningSum += raw_[lag];
        normalised_[lag] =
            runningSum > 0.0 ? raw_[lag] * static_cast<double>(lag) / runningSum : 1.0;
    }
}

}  // namespace pitch
