#include "analysis/detect_pitch.h"

#include <algorithm>

#include "analysis/detection_steps.h"

namespace analysis {

namespace {

// The magnitudes the last transform left in the buffers, exactly.
struct BufferMagnitudes {
    using Value = double;

    double operator()(std::int32_t k) const { return amp[static_cast<std::size_t>(k)]; }

    const double* amp;
};

}  // namespace

DetectOutcome DetectPitch(const SpectrumBuffers& buffers, const DetectionSettings& settings,
                          PeakTable& peakTable, std::int32_t& pitch,
                          common::PerHarmonic<std::int32_t>& harmAmp) {
    if (!buffers.Present()) {
        return DetectOutcome::NoBuffers;
    }
    const detection::FrameSpectrum spectrum(
        BufferMagnitudes{buffers.fftAmp.data()}, buffers.fftAmpFil.data(), buffers.fftOut.data(),
        std::clamp(settings.frameSize / 2, 0, buffers.Capacity()));
    return detection::Detect(spectrum, settings, peakTable, pitch, harmAmp);
}

}  // namespace analysis
