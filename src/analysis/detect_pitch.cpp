/*
 * Runs the shared detection steps on the exact magnitudes of the spectrum buffers. A small adapter
 * gives those steps access by bin, and FrameSpectrum pairs it with the noise floor and an end bin.
 * The results go straight into the caller's table, pitch and levels.
 */
#include "analysis/detect_pitch.h"

#include <algorithm>

#include "analysis/detection_steps.h"

namespace analysis {

namespace {

// The magnitudes and values the last transform left in the buffers.
struct BufferMagnitudes {
    using Value = double;

    // No range check here: FrameSpectrum asks for magnitudes only below its end, and the peak
    // search asks for transform values only there.
    double operator()(std::int32_t k) const { return amp[static_cast<std::size_t>(k)]; }
    const Complex& Transform(std::int32_t k) const { return values[static_cast<std::size_t>(k)]; }

    const double* amp;
    const Complex* values;
};

}  // namespace

DetectOutcome DetectPitch(const SpectrumBuffers& buffers, const DetectionSettings& settings,
                          PeakTable& peakTable, std::int32_t& pitch,
                          common::PerHarmonic<std::int32_t>& harmAmp) {
    if (!buffers.Present()) {
        return DetectOutcome::NoBuffers;
    }
    // The end is held to 0 ... Capacity(), so a negative frame size leaves no bins to search.
    const detection::FrameSpectrum spectrum(
        BufferMagnitudes{buffers.fftAmp.data(), buffers.fftOut.data()}, buffers.fftAmpFil.data(),
        std::clamp(settings.frameSize / 2, 0, buffers.Capacity()));
    return detection::Detect(spectrum, settings, peakTable, pitch, harmAmp);
}

}  // namespace analysis
