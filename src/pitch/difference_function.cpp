/*
 * Measures how much a frame differs from itself at each lag, where a dip marks a possible period,
 * and places a dip between whole samples. Compute must run first: it gets the correlation through
 * transforms, combines it with running energies and leaves its results in members.
 * DipBetweenSamples starts from a parabola through those values and refines the lag from the
 * stored spectrum, so its answer concerns the frame last given to Compute.
 */
#include "pitch/difference_function.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "pitch/real_transform.h"

namespace pitch {

namespace {

std::size_t Index(int value) {
    return static_cast<std::size_t>(value);
}

constexpr std::size_t kLanes = 4;

}  // namespace

// The lag tables start at lag 0 and run one past longestLag, because the parabola at longestLag
// reads the neighbour after it.
DifferenceFunction::DifferenceFunction(const FrameLayout& layout)
    : layout_(layout),
      frameSpectrum_(Index(layout.transformSize / 2 + 1)),
      correlationSpectrum_(Index(layout.transformSize / 2 + 1)),
      energies_(Index(layout.length + 1)),
      taper_(Index(layout.margin)),
      raw_(Index(layout.longestLag + 2)),
      normalised_(Index(layout.longestLag + 2)),
      cumulative_(Index(layout.longestLag + 2)) {
    // A raised cosine sampled at half steps, so it reaches neither 0 nor 1: a margin of 4 gives
    // about 0.04, 0.31, 0.69 and 0.96.
    for (std::size_t i = 0; i < taper_.size(); ++i) {
        taper_[i] = 0.5 - 0.5 * std::cos(std::numbers::pi * (static_cast<double>(i) + 0.5) /
                                         static_cast<double>(taper_.size()));
    }
}

// The frame must hold layout_.length samples; a shorter one would leave old buffer contents before
// the zero fill.
void DifferenceFunction::Compute(std::span<const float> frame) {
    RealTransform& transform = RealTransform::ForThisThread(layout_.transformSize);
    const std::span<double> signal = transform.Signal();
    const std::span<std::complex<double>> spectrum = transform.Spectrum();
    const std::size_t margin = Index(layout_.margin);
    const std::size_t window = Index(layout_.window);

    std::copy(frame.begin(), frame.end(), signal.begin());
    std::fill(signal.begin() + layout_.length, signal.end(), 0.0);
    for (std::size_t i = 0; i < margin; ++i) {
        const double fade = taper_[i];
        signal[i] *= fade;
        signal[frame.size() - 1 - i] *= fade;
    }
    transform.Forward();
    std::copy(spectrum.begin(), spectrum.end(), frameSpectrum_.begin());

    // Cuts the window out of the same buffer, which relies on Forward leaving the signal intact.
    // The samples keep their positions, so lag 0 pairs each with itself.
    std::fill(signal.begin(), signal.begin() + layout_.margin, 0.0);
    std::fill(signal.begin() + layout_.margin + layout_.window, signal.end(), 0.0);
    transform.Forward();
    // The window's spectrum conjugated against the frame's: the correlation
    // r(τ) = Σ_{j<window} x[margin+j] x[margin+j+τ].
    for (std::size_t bin = 0; bin < spectrum.size(); ++bin) {
        spectrum[bin] = frameSpectrum_[bin] * std::conj(spectrum[bin]);
    }
    // Kept for DipBetweenSamples, which evaluates the correlation at fractional lags.
    std::copy(spectrum.begin(), spectrum.end(), correlationSpectrum_.begin());
    transform.Inverse();

    // Prefix sums of squares from the window's start, so the energy at any lag is one subtraction.
    // They read frame because signal now holds the correlation.
    energies_[0] = 0.0;
    for (std::size_t i = 0; i + margin < frame.size(); ++i) {
        const double sample = frame[margin + i];
        energies_[i + 1] = energies_[i] + sample * sample;
    }
    const double scale = 1.0 / layout_.transformSize;
    const double windowEnergy = energies_[window];
    double runningSum = 0.0;
    normalised_[0] = 1.0;
    raw_[0] = 0.0;
    cumulative_[0] = 0.0;
    // The squared difference expands to both energies less twice the correlation. It is then
    // divided by the mean of the raw values up to that lag: raw 4, 2, 0 at lags 1 to 3 gives 1,
    // 0.67 and 0. Silence gives 1, hence no dip.
    for (std::size_t lag = 1; lag < raw_.size(); ++lag) {
        const double laggedEnergy = energies_[lag + window] - energies_[lag];
        // Rounding may leave a tiny negative value where the frame repeats exactly.
        raw_[lag] = std::max(0.0, windowEnergy + laggedEnergy - 2.0 * scale * signal[lag]);
        runningSum += raw_[lag];
        cumulative_[lag] = runningSum;
        normalised_[lag] =
            runningSum > 0.0 ? raw_[lag] * static_cast<double>(lag) / runningSum : 1.0;
    }
}

// Raw values 3, 1, 2 around lag 100 give curvature 3 and shift 0.17, so 100.17. Without positive
// curvature there is no minimum and the lag stays whole.
double DifferenceFunction::ParabolicDip(int lag) const {
    const double before = raw_[Index(lag - 1)];
    const double here = raw_[Index(lag)];
    const double after = raw_[Index(lag + 1)];
    const double curvature = before - 2.0 * here + after;
    const double shift = curvature > 0.0 ? 0.5 * (before - after) / curvature : 0.0;
    return lag + std::clamp(shift, -0.5, 0.5);
}

// The lag must lie from 2 to longestLag: the parabola may move it down by half a sample, and the
// cubic below reads one whole lag further down.
DipBetween DifferenceFunction::DipBetweenSamples(int lag) const {
    const double start = ParabolicDip(lag);
    const auto size = static_cast<double>(layout_.transformSize);
    const double turn = 2.0 * std::numbers::pi / size;
    const std::size_t last = correlationSpectrum_.size() - 1;

    // r(τ) and its slope and curvature at the parabola's lag, from its
    // transform; every bin but the first and the one at half the rate stands
    // for two. Four phases advance side by side, so that no multiplication
    // waits for the one before.
    const std::complex<double> advance = std::polar(1.0, turn * start);
    const std::complex<double> advanceFour = std::pow(advance, 4);
    std::array<std::complex<double>, kLanes> phases{advance, advance * advance,
                                                    advance * advance * advance, advanceFour};
    std::array<double, kLanes> values{};
    std::array<double, kLanes> slopes{};
    std::array<double, kLanes> curvatures{};
    std::size_t bin = 1;
    // Stops short of the last bin, which the loop after it weights separately. With a transform of
    // 16, bins 1 to 4 run here and 5 to 8 there.
    for (; bin + kLanes - 1 < last; bin += kLanes) {
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            const std::complex<double> term = correlationSpectrum_[bin + lane] * phases[lane];
            const double rate = turn * static_cast<double>(bin + lane);
            values[lane] += term.real();
            slopes[lane] -= rate * term.imag();
            curvatures[lane] -= rate * rate * term.real();
            phases[lane] *= advanceFour;
        }
    }
    const auto sum = [](const std::array<double, kLanes>& lanes) {
        return 2.0 * (lanes[0] + lanes[1] + lanes[2] + lanes[3]);
    };
    double value = correlationSpectrum_[0].real() + sum(values);
    double slope = sum(slopes);
    double curvature = sum(curvatures);
    std::complex<double> phase = std::pow(advance, static_cast<double>(bin));
    for (; bin <= last; ++bin) {
        const double weight = bin == last && layout_.transformSize % 2 == 0 ? 1.0 : 2.0;
        const std::complex<double> term = correlationSpectrum_[bin] * phase;
        const double rate = turn * static_cast<double>(bin);
        value += weight * term.real();
        slope -= weight * rate * term.imag();
        curvature -= weight * rate * rate * term.real();
        phase *= advance;
    }
    value /= size;
    slope /= size;
    curvature /= size;

    // The energy under the lagged window, on the cubic through the four
    // whole lags around.
    const int below = static_cast<int>(std::floor(start));
    const auto energy = [this](int k) {
        return energies_[Index(k + layout_.window)] - energies_[Index(k)];
    };
    const double t = start - below;
    const double e0 = energy(below - 1);
    const double e1 = energy(below);
    const double e2 = energy(below + 1);
    const double e3 = energy(below + 2);
    // Catmull-Rom: e(t) = e1 + t·a + t²·b + t³·c.
    const double a = 0.5 * (e2 - e0);
    const double b = e0 - 2.5 * e1 + 2.0 * e2 - 0.5 * e3;
    const double c = 0.5 * (e3 - e0) + 1.5 * (e1 - e2);
    const double energyHere = e1 + t * (a + t * (b + t * c));
    const double energySlope = a + 2.0 * b * t + 3.0 * c * t * t;
    const double energyCurvature = 2.0 * b + 6.0 * c * t;

    // The normalised depth there, with the running sum taken on to the lag.
    const double difference =
        std::max(0.0, energies_[Index(layout_.window)] + energyHere - 2.0 * value);
    // Adds the fraction of a step past the whole lag: a sum of 6 at lag 2, t = 0.5 and difference
    // 0.4 make 6.2, and a depth of 0.4 * 2.5 / 6.2 = 0.16.
    const double runningSum = cumulative_[Index(below)] + t * difference;
    const double depth = runningSum > 0.0 ? difference * start / runningSum : 1.0;

    // One step of Newton's from the parabola's estimate about squares its error.
    const double differenceSlope = energySlope - 2.0 * slope;
    const double differenceCurvature = energyCurvature - 2.0 * curvature;
    double at = start;
    // Without positive curvature the step could head for a maximum, and one landing over a sample
    // from lag may belong to another dip; both cases keep the parabola's estimate.
    if (differenceCurvature > 0.0) {
        const double stepped = start - differenceSlope / differenceCurvature;
        if (std::abs(stepped - lag) <= 1.0) {
            at = stepped;
        }
    }
    // The depth belongs to start, not to the refined lag, and is capped at the whole lag's value
    // so that interpolation cannot make the dip look shallower.
    return {at, std::min(depth, normalised_[Index(lag)])};
}

}  // namespace pitch
