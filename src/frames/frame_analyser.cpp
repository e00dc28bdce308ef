#include "frames/frame_analyser.h"

#include "analysis/transform_frame.h"
#include "analysis/window_channel.h"

namespace frames {

FrameAnalysisSettings CaptureAnalysisSettings(const TFormMain& form) {
    return {form.detectionSettings(), form.waveFormat.nChannels, form.waveFormat.wBitsPerSample};
}

FrameAnalyser::FrameAnalyser(const analysis::SpectrumBuffers& workspaceSpectrum)
    : buffers_(workspaceSpectrum) {}

FrameReading FrameAnalyser::analyse(const FrameAnalysisSettings& settings,
                                    std::span<const std::uint8_t> sound, std::int32_t offset) {
    const std::int32_t n = settings.detection.frameSize;
    const auto start = static_cast<std::size_t>(offset);
    const std::span<const std::uint8_t> frame =
        start <= sound.size() ? sound.subspan(start) : std::span<const std::uint8_t>{};

    // As the spectrum view does it: the first channel, then for a stereo sound
    // the second, whose spectrum is the one the detection then reads.
    analysis::WindowChannel(buffers_, n, frame, 0, 0, settings.channels, settings.bits);
    analysis::TransformFrame(buffers_, n);
    if (settings.channels == 2) {
        analysis::WindowChannel(buffers_, n, frame, 0, 1, settings.channels, settings.bits);
        analysis::TransformFrame(buffers_, n);
    }

    FrameReading reading;
    reading.outcome =
        analysis::DetectPitch(buffers_, settings.detection, peaks_, reading.pitch, reading.harmAmp);
    return reading;
}

}  // namespace frames
