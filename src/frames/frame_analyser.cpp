#include "frames/frame_analyser.h"

#include "analysis/transform_channels.h"

namespace frames {

FrameAnalyser::FrameAnalyser(const analysis::SpectrumBuffers& workspaceSpectrum)
    : buffers_(workspaceSpectrum) {}

FrameReading FrameAnalyser::Analyse(const FrameAnalysisSettings& settings,
                                    std::span<const std::uint8_t> sound, std::int32_t offset) {
    const std::int32_t n = settings.detection.frameSize;
    const auto start = static_cast<std::size_t>(offset);
    const std::span<const std::uint8_t> frame =
        start <= sound.size() ? sound.subspan(start) : std::span<const std::uint8_t>{};

    // As the spectrum view does it, so that the detection reads the same spectrum.
    analysis::TransformChannels(buffers_, n, frame, settings.channels, settings.bits);

    FrameReading reading;
    reading.outcome =
        analysis::DetectPitch(buffers_, settings.detection, peaks_, reading.pitch, reading.harmAmp);
    return reading;
}

}  // namespace frames
