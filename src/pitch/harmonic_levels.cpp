#include "pitch/harmonic_levels.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <vector>

#include "pitch/frame_detector.h"
#include "pitch/real_transform.h"

namespace pitch {

namespace {

// Periods of the fundamental the frame spans: enough for a Hann window's
// main lobes of neighbouring harmonics to stay apart.
constexpr double kPeriodsPerFrame = 6.0;
// The frame never shorter than this many seconds, so that high notes are
// read over a few milliseconds and not over a handful of samples.
constexpr double kShortestFrameSeconds = 0.04;
// The transform is twice the frame: the bins fall half as far apart.
constexpr int kZeroPadding = 2;
// Each harmonic is looked for within this fraction of the fundamental around k·hz.
constexpr double kSearchFraction = 0.25;
constexpr double kFullScale = 100.0;

double Power(std::span<const std::complex<double>> spectrum, int bin) {
    return std::norm(spectrum[static_cast<std::size_t>(bin)]);
}

double Magnitude(std::span<const std::complex<double>> spectrum, int bin) {
    return std::sqrt(Power(spectrum, bin));
}

// The top of the peak through three neighbouring bins, on a parabola.
double PeakMagnitude(std::span<const std::complex<double>> spectrum, int bin) {
    const int last = static_cast<int>(spectrum.size()) - 1;
    if (bin <= 0 || bin >= last) {
        return Magnitude(spectrum, bin);
    }
    const double before = Magnitude(spectrum, bin - 1);
    const double here = Magnitude(spectrum, bin);
    const double after = Magnitude(spectrum, bin + 1);
    // At the end of the range searched the peak may lie outside it.
    if (before > here || after > here) {
        return here;
    }
    const double curvature = before - 2.0 * here + after;
    if (curvature >= 0.0) {
        return here;
    }
    const double shift = 0.5 * (before - after) / curvature;
    return here - 0.25 * (before - after) * shift;
}

// The window of each length, computed once per thread.
const std::vector<double>& HannWindow(int length) {
    thread_local std::vector<std::vector<double>> windows;
    const auto found = std::find_if(windows.begin(), windows.end(), [length](const auto& window) {
        return static_cast<int>(window.size()) == length;
    });
    if (found != windows.end()) {
        return *found;
    }
    std::vector<double>& window = windows.emplace_back(static_cast<std::size_t>(length));
    for (std::size_t i = 0; i < window.size(); ++i) {
        window[i] =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (static_cast<double>(i) + 0.5) / length);
    }
    return window;
}

}  // namespace

common::PerHarmonic<double> HarmonicLevels(std::span<const float> samples, std::int64_t centre,
                                           double hz, double sampleRate) {
    // A power of two at least as long as asked for: a handful of transform
    // sizes serve every pitch, each planned once.
    const double wanted =
        std::max(kPeriodsPerFrame * sampleRate / hz, kShortestFrameSeconds * sampleRate);
    int length = 1;
    while (length < wanted) {
        length *= 2;
    }
    std::vector<float> frame(static_cast<std::size_t>(length));
    CutFrame(samples, centre - length / 2, frame);

    RealTransform& transform = RealTransform::ForThisThread(kZeroPadding * length);
    const std::span<double> signal = transform.Signal();
    std::fill(signal.begin(), signal.end(), 0.0);
    const std::vector<double>& hann = HannWindow(length);
    for (std::size_t i = 0; i < hann.size(); ++i) {
        signal[i] = hann[i] * frame[i];
    }
    transform.Forward();
    const std::span<const std::complex<double>> spectrum = transform.Spectrum();

    const double binsPerHz = transform.Size() / sampleRate;
    const int lastBin = static_cast<int>(spectrum.size()) - 1;
    common::PerHarmonic<double> levels(0.0);
    for (int k = 1; k <= common::kHarmonicCount; ++k) {
        const int low = static_cast<int>(std::ceil((k - kSearchFraction) * hz * binsPerHz));
        const int high =
            std::min(lastBin, static_cast<int>(std::floor((k + kSearchFraction) * hz * binsPerHz)));
        int best = -1;
        for (int bin = std::max(low, 0); bin <= high; ++bin) {
            if (best < 0 || Power(spectrum, bin) > Power(spectrum, best)) {
                best = bin;
            }
        }
        levels[k] = best < 0 ? 0.0 : PeakMagnitude(spectrum, best);
    }
    const double strongest = *std::max_element(levels.begin(), levels.end());
    if (strongest > 0.0) {
        for (double& level : levels) {
            level = kFullScale * level / strongest;
        }
    }
    return levels;
}

}  // namespace pitch
