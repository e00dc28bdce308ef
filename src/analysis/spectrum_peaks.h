#pragma once

#include <cstdint>
#include <span>

namespace analysis {

// What one pass over a channel's spectrum reads and updates.
struct PeakPass {
    double threshold;   // peaks higher than this are strong
    bool noiseCapture;  // armed: this pass takes the spectrum as the noise floor
    double peakMax;     // out: the highest peak of the pass
};

// A local maximum of the spectrum's height above the noise floor.
struct SpectrumPeak {
    std::int64_t bin;
    double height;
    bool strong;  // higher than the threshold the pass started with
};

// Whatever a search hands its peaks to, in order: the bin limit first, then
// the peaks from the lowest bin up.
class PeakSink {
  public:
    virtual ~PeakSink() = default;
    virtual void Begin(std::int64_t binLimit) = 0;
    virtual void Add(const SpectrumPeak& peak) = 0;
};

// Hands `sink` every local maximum of fftAmp less fftAmpFil among the bins below
// the bin limit, with its left neighbour above `cutBin`.
// When `noiseCapture` is armed the pass copies fftAmp into fftAmpFil as it goes,
// each bin just before it is compared as the left of its triple, so that while
// the floor is being taken every left neighbour stands at 0; afterwards the
// threshold is the highest peak (at least 10) and the capture is disarmed.
// Bins from n / 2 on, and any beyond the spans, are never read or written and
// count as 0. A rate of 0 or less hands nothing over and changes nothing.
void FindSpectrumPeaks(std::int32_t rate, std::int32_t n, double fftMaxFreq, std::uint32_t cutBin,
                       std::span<const double> fftAmp, std::span<double> fftAmpFil, PeakPass& pass,
                       PeakSink& sink);

}  // namespace analysis
