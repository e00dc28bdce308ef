#include "analysis/spectrum_peaks.h"

#include <algorithm>
#include <cstddef>

#include "analysis/bin_limit.h"

namespace analysis {

namespace {

constexpr double kLowestCapturedThreshold = 10.0;

// Spectrum height above the noise floor, with bins outside the frame's
// magnitudes counting as 0.
class Heights {
  public:
    Heights(std::span<const double> amp, std::span<double> floor, std::int64_t limit)
        : amp_(amp), floor_(floor), limit_(limit) {}

    double operator()(std::int64_t k) const {
        return k < limit_ ? amp_[static_cast<std::size_t>(k)] - floor_[static_cast<std::size_t>(k)]
                          : 0.0;
    }

    // k must lie below the limit: the pass never captures past the magnitudes.
    void CaptureFloor(std::int64_t k) {
        floor_[static_cast<std::size_t>(k)] = amp_[static_cast<std::size_t>(k)];
    }

  private:
    std::span<const double> amp_;
    std::span<double> floor_;
    std::int64_t limit_;
};

}  // namespace

void FindSpectrumPeaks(std::int32_t rate, std::int32_t n, double fftMaxFreq, std::uint32_t cutBin,
                       std::span<const double> fftAmp, std::span<double> fftAmpFil, PeakPass& pass,
                       PeakSink& sink) {
    if (rate <= 0) {
        return;
    }
    const std::int64_t binLimit = BinLimit(n, rate, fftMaxFreq);
    sink.Begin(binLimit);
    // Only the bins below n / 2 hold this frame's magnitudes.
    const std::int64_t magnitudeBins = std::min<std::int64_t>(
        {std::max<std::int32_t>(n, 0) / 2, static_cast<std::int64_t>(fftAmp.size()),
         static_cast<std::int64_t>(fftAmpFil.size())});
    Heights d(fftAmp, fftAmpFil, magnitudeBins);

    pass.peakMax = 0.0;
    // The triple that starts at the last magnitude bin still captures that bin
    // but, with a centre of 0 beside a right neighbour of 0, finds nothing;
    // triples further out do neither, so the loop ends there even when the bin
    // limit lies beyond the magnitudes.
    const std::int64_t lastLeft = std::clamp<std::int64_t>(binLimit, 0, magnitudeBins) - 1;
    for (std::int64_t i = 1; i <= lastLeft; ++i) {
        if (pass.noiseCapture) {
            d.CaptureFloor(i);
        }
        const std::int64_t c = i + 1;
        const double height = d(c);
        if (d(i) < height && height > d(c + 1) && i > static_cast<std::int64_t>(cutBin)) {
            pass.peakMax = std::max(pass.peakMax, height);
            sink.Add({c, height, height > pass.threshold});
        }
    }

    if (pass.noiseCapture) {
        pass.threshold = std::max(pass.peakMax, kLowestCapturedThreshold);
        pass.noiseCapture = false;
    }
}

}  // namespace analysis
