#include "views/spectrum_marks.h"

#include <algorithm>
#include <cstddef>

#include "analysis/bin_limit.h"
#include "common/rounding.h"

namespace views {

namespace {

constexpr int kBarWidth = 4;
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
    void captureFloor(std::int64_t k) {
        floor_[static_cast<std::size_t>(k)] = amp_[static_cast<std::size_t>(k)];
    }

  private:
    std::span<const double> amp_;
    std::span<double> floor_;
    std::int64_t limit_;
};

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

void DrawPeaks(std::int32_t rate, std::int32_t n, Canvas& canvas, int baseline, double scale,
               double fftMaxFreq, double fftGain, std::uint32_t cutBin,
               std::span<const double> fftAmp, std::span<double> fftAmpFil, PeakPass& pass) {
    if (rate <= 0) {
        return;
    }
    const std::int64_t binLimit = analysis::BinLimit(n, rate, fftMaxFreq);
    const double dx = static_cast<double>(2 * canvas.width()) / static_cast<double>(binLimit);
    const double vs = fftGain * scale;
    // Only the bins below n / 2 hold this frame's magnitudes.
    const std::int64_t magnitudeBins = std::min<std::int64_t>(
        {std::max<std::int32_t>(n, 0) / 2, static_cast<std::int64_t>(fftAmp.size()),
         static_cast<std::int64_t>(fftAmpFil.size())});
    Heights d(fftAmp, fftAmpFil, magnitudeBins);

    canvas.setPenColour(colours::kWhite);
    pass.peakMax = 0.0;
    // The triple that starts at the last magnitude bin still captures that bin
    // but, with a centre of 0 beside a right neighbour of 0, marks nothing;
    // triples further out do neither, so the loop ends there even when the bin
    // limit lies beyond the magnitudes.
    const std::int64_t lastLeft = std::clamp<std::int64_t>(binLimit, 0, magnitudeBins) - 1;
    for (std::int64_t i = 1; i <= lastLeft; ++i) {
        if (pass.noiseCapture) {
            d.captureFloor(i);
        }
        const std::int64_t c = i + 1;
        const double height = d(c);
        if (!(d(i) < height && height > d(c + 1) && i > static_cast<std::int64_t>(cutBin))) {
            continue;
        }
        pass.peakMax = std::max(pass.peakMax, height);
        const int x = roundEven32(static_cast<double>(c) * dx);
        const int y = roundEven32(vs * height + baseline);
        if (height > pass.threshold) {
            canvas.rectangle(x, y, x + kBarWidth, baseline);
        } else {
            canvas.moveTo(x, y);
            canvas.lineTo(x, baseline);
        }
    }

    if (pass.noiseCapture) {
        pass.threshold = std::max(pass.peakMax, kLowestCapturedThreshold);
        pass.noiseCapture = false;
    }
}

}  // namespace views
