#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "analysis/detect_pitch.h"
#include "analysis/peak_table.h"
#include "analysis/spectrum_buffers.h"
#include "common/harmonic_count.h"

namespace frames {

// Everything the analysis of one frame reads besides the sound, copied once so
// that worker threads share nothing but the sound they read.
struct FrameAnalysisSettings {
    analysis::DetectionSettings detection;
    std::int32_t channels;  // as the spectrum view passes them: from the format record
    std::int32_t bits;

    bool operator==(const FrameAnalysisSettings&) const = default;
};

// What the detection found in one frame, before any of it reaches the mixer.
// `pitch` and `harmAmp` are only meaningful for the outcomes that renew them.
struct FrameReading {
    analysis::DetectOutcome outcome = analysis::DetectOutcome::NoBuffers;
    std::int32_t pitch = 0;
    common::PerHarmonic<std::int32_t> harmAmp{};
};

// The part of a frame refresh that depends on nothing but the frame: the
// window, the transform of each channel the spectrum view transforms, and the
// detection, on spectrum buffers of its own. One per thread.
class FrameAnalyser {
  public:
    // Starts from a copy of the workspace's buffers, so that the noise floor
    // and the buffer sizes are the workspace's own.
    explicit FrameAnalyser(const analysis::SpectrumBuffers& workspaceSpectrum);

    // The frame of `settings.detection.frameSize` sample frames at byte
    // `offset` of `sound`; the frame size must be one the buffers can transform.
    FrameReading Analyse(const FrameAnalysisSettings& settings, std::span<const std::uint8_t> sound,
                         std::int32_t offset);

  private:
    analysis::SpectrumBuffers buffers_;
    analysis::PeakTable peaks_;
};

}  // namespace frames
