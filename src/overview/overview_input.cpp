#include "overview/overview_input.h"

#include <algorithm>

#include "frames/analysis_refusal.h"

using workspace::TFormMain;

namespace overview {

namespace {

// The settings of the workspace, for its sound read as a real sound.
frames::FrameAnalysisSettings RealSoundSettings(const TFormMain& form) {
    frames::FrameAnalysisSettings settings = frames::CaptureAnalysisSettings(form);
    settings.detection.realSound = true;
    return settings;
}

}  // namespace

std::span<const std::uint8_t> OverviewInput::Sound() const {
    if (!block || dataLen <= 0) {
        return {};
    }
    return {block->data(), std::min<std::size_t>(static_cast<std::size_t>(dataLen), block->size())};
}

OverviewInput TakeInput(const TFormMain& form) {
    OverviewInput input;
    input.block = form.pwavedata;
    input.dataLen = static_cast<std::int32_t>(form.SoundBytes().size());
    input.blockAlign = form.waveFormat.nBlockAlign;
    input.sampleRate = form.waveFormat.nSamplesPerSec;
    input.settings = RealSoundSettings(form);
    input.spectrum = form.spectrum;
    return input;
}

bool InputChanged(const OverviewInput& input, const TFormMain& form) {
    return input.block != form.pwavedata ||
           input.dataLen != static_cast<std::int32_t>(form.SoundBytes().size()) ||
           input.blockAlign != form.waveFormat.nBlockAlign ||
           input.sampleRate != form.waveFormat.nSamplesPerSec ||
           input.settings != RealSoundSettings(form) ||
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
