#include "frames/frame_analyser.h"

#include <algorithm>
#include <cfenv>
#include <optional>

#include "analysis/bin_limit.h"
#include "analysis/certified_detection.h"
#include "analysis/transform_frame.h"
#include "analysis/window_channel.h"

namespace frames {

FrameAnalyser::FrameAnalyser(const analysis::SpectrumBuffers& workspaceSpectrum)
    : buffers_(workspaceSpectrum), fast_(workspaceSpectrum.Capacity()) {}

FrameReading FrameAnalyser::Analyse(const FrameAnalysisSettings& settings,
                                    std::span<const std::uint8_t> sound, std::int32_t offset) {
    const auto start = static_cast<std::size_t>(offset);
    const std::span<const std::uint8_t> frame =
        start <= sound.size() ? sound.subspan(start) : std::span<const std::uint8_t>{};
    // The spectrum view transforms both channels of a stereo frame and the
    // detection reads the second one's spectrum, so only that one is transformed.
    const int channel = settings.channels == 2 ? 1 : 0;

    if (const std::optional<FrameReading> reading = AnalyseCertified(settings, frame, channel)) {
        ++counts_.certified;
        return *reading;
    }
    ++counts_.exact;
    return AnalyseExactly(settings, frame, channel);
}

std::optional<FrameReading> FrameAnalyser::AnalyseCertified(const FrameAnalysisSettings& settings,
                                                            std::span<const std::uint8_t> frame,
                                                            int channel) {
    const analysis::DetectionSettings& detection = settings.detection;
    // The detection reads no bin beyond its bin limit + 1.
    const std::int32_t bins =
        std::min(analysis::BinLimit(detection.frameSize, detection.rate, detection.fftMaxFreq),
                 detection.frameSize / 2) +
        1;
    // The bound holds for operations rounded to nearest only.
    if (!buffers_.Present() || std::fegetround() != FE_TONEAREST ||
        !fast_.Compute(detection.frameSize, frame, channel, settings.channels, settings.bits,
                       bins)) {
        return std::nullopt;
    }
    FrameReading reading;
    const std::optional<analysis::DetectOutcome> outcome =
        analysis::DetectPitchCertified(fast_.Magnitudes(), fast_.Bound(), buffers_.fftAmpFil,
                                       detection, reading.pitch, reading.harmAmp);
    if (!outcome) {
        return std::nullopt;
    }
    reading.outcome = *outcome;
    return reading;
}

FrameReading FrameAnalyser::AnalyseExactly(const FrameAnalysisSettings& settings,
                                           std::span<const std::uint8_t> frame, int channel) {
    const std::int32_t n = settings.detection.frameSize;
    analysis::WindowChannel(buffers_, n, frame, 0, channel, settings.channels, settings.bits);
    // A size the buffers cannot transform leaves them as they were, as it does
    // for the spectrum view, and the detection reads what they hold.
    static_cast<void>(analysis::TransformFrame(buffers_, n));
    FrameReading reading;
    reading.outcome =
        analysis::DetectPitch(buffers_, settings.detection, peaks_, reading.pitch, reading.harmAmp);
    return reading;
}

}  // namespace frames
