#include "overview/overview_input.h"

#include <algorithm>

#include "frames/analysis_refusal.h"

using workspace::TFormMain;

namespace overview {

namespace {

analysis::DetectionSettings RealSoundDetection(const TFormMain& form) {
    analysis::DetectionSettings detection = form.DetectionSettings();
    detection.realSound = true;
    return detection;
}

bool SameDetection(const analysis::DetectionSettings& a, const analysis::DetectionSettings& b) {
    return a.threshold == b.threshold && a.cutFreq == b.cutFreq && a.cutBin == b.cutBin &&
           a.fftMaxFreq == b.fftMaxFreq && a.frameSize == b.frameSize && a.rate == b.rate &&
           a.nSamplesPerSec == b.nSamplesPerSec && a.realSound == b.realSound;
}

}  // namespace

std::span<const std::uint8_t> OverviewInput::Sound() const {
    if (!block || dataLen <= 0) {
        return {};
    }
    return {block->data(), std::min<std::size_t>(static_cast<std::size_t>(dataLen), block->size())};
}

double OverviewInput::Seconds() const {
    return sampleRate > 0 ? static_cast<double>(SampleFrames()) / sampleRate : 0.0;
}

OverviewInput TakeInput(const TFormMain& form) {
    OverviewInput input;
    input.block = form.pwavedata;
    input.dataLen = static_cast<std::int32_t>(form.SoundBytes().size());
    input.blockAlign = form.waveFormat.nBlockAlign;
    input.sampleRate = form.waveFormat.nSamplesPerSec;
    input.settings = frames::CaptureAnalysisSettings(form);
    input.settings.detection.realSound = true;
    input.spectrum = form.spectrum;
    return input;
}

bool InputChanged(const OverviewInput& input, const TFormMain& form) {
    return input.block != form.pwavedata ||
           input.dataLen != static_cast<std::int32_t>(form.SoundBytes().size()) ||
           input.blockAlign != form.waveFormat.nBlockAlign ||
           input.sampleRate != form.waveFormat.nSamplesPerSec ||
           input.settings.channels != form.waveFormat.nChannels ||
           input.settings.bits != form.waveFormat.wBitsPerSample ||
           !SameDetection(input.settings.detection, RealSoundDetection(form)) ||
           input.spectrum.fftAmpFil != form.spectrum.fftAmpFil;
}

std::optional<std::string> OverviewRefusal(const TFormMain& form) {
    if (form.SoundBytes().empty()) {
        return "no sound";
    }
    if (!form.spectrum.Present()) {
        return "no spectrum buffers";
    }
    return frames::AnalysisRefusal(form, form.frameSize);
}

}  // namespace overview
