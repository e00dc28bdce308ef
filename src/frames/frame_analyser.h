#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "analysis/detect_pitch.h"
#include "analysis/fast_spectrum.h"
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

// How many frames an analyser has read on the certified double-precision path,
// and how many it had to read exactly.
struct PathCounts {
    std::int64_t certified = 0;
    std::int64_t exact = 0;

    PathCounts& operator+=(const PathCounts& other) {
        certified += other.certified;
        exact += other.exact;
        return *this;
    }
};

// The part of a frame refresh that depends on nothing but the frame: the
// window, the transform of the channel the detection reads, and the detection,
// on buffers of its own. One per thread.
//
// Each frame is first read on a double-precision spectrum whose distance from
// the exact one is bounded; when the bound decides every step of the detection,
// that is the reading the exact path would give. Otherwise the frame is read
// on the exact path, so the readings are always the exact path's.
class FrameAnalyser {
  public:
    // Starts from a copy of the workspace's buffers, so that the noise floor
    // and the buffer sizes are the workspace's own.
    explicit FrameAnalyser(const analysis::SpectrumBuffers& workspaceSpectrum);

    // The frame of `settings.detection.frameSize` sample frames at byte
    // `offset` of `sound`; the frame size must be one the buffers can transform.
    FrameReading Analyse(const FrameAnalysisSettings& settings, std::span<const std::uint8_t> sound,
                         std::int32_t offset);

    // The frames read so far on each path.
    const PathCounts& Counts() const { return counts_; }

  private:
    // The reading on the double-precision spectrum, when its bound decides it.
    std::optional<FrameReading> AnalyseCertified(const FrameAnalysisSettings& settings,
                                                 std::span<const std::uint8_t> frame, int channel);
    FrameReading AnalyseExactly(const FrameAnalysisSettings& settings,
                                std::span<const std::uint8_t> frame, int channel);

    analysis::SpectrumBuffers buffers_;
    analysis::PeakTable peaks_;
    analysis::FastSpectrum fast_;
    PathCounts counts_;
};

}  // namespace frames
