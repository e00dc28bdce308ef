/*
 * Gathers the workspace's sound and settings into one input, bounds the bytes that may be read
 * from it, and says why a sound cannot be drawn.
 */
#include "overview/overview_input.h"

#include <algorithm>

#include "main/analysis_refusal.h"

namespace overview {

std::span<const std::uint8_t> OverviewInput::Sound() const {
    if (!block || dataLen <= 0) {
        return {};
    }
    // dataLen and the block's size are separate values, so the smaller one limits the span.
    return {block->data(), std::min<std::size_t>(static_cast<std::size_t>(dataLen), block->size())};
}

OverviewInput TakeInput(const workspace::SoundSnapshot& sound,
                        const workspace::AnalysisSettings& settings) {
    OverviewInput input;
    input.block = sound.block;
    input.dataLen = sound.dataLen;
    input.blockAlign = sound.format.nBlockAlign;
    input.sampleRate = sound.format.nSamplesPerSec;
    input.settings = settings.frame;
    // Must follow the copy of settings.frame, which would overwrite it.
    input.settings.detection.realSound = true;
    input.spectrum = settings.buffers;
    return input;
}

std::optional<std::string> OverviewRefusal(const workspace::SoundSnapshot& sound,
                                           const workspace::AnalysisSettings& settings) {
    // The first reason met is returned, so an empty sound hides any other.
    if (sound.Bytes().empty()) {
        return "no sound";
    }
    if (!settings.buffers.Present()) {
        return "no spectrum buffers";
    }
    return workspace::AnalysisRefusal(sound, settings.FrameSize());
}

}  // namespace overview
