#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/spectrum_buffers.h"
#include "frames/frame_analyser.h"
#include "main/tformmain.h"

namespace overview {

// What an overview is computed from: the current sound and the detection
// settings in force, taken from the workspace once so that the worker threads
// never touch the workspace. The sound's block is shared, not copied; the
// workspace announces every write into a block in place (beforeSoundWrite),
// and the overview stops reading before it happens.
struct OverviewInput {
    std::shared_ptr<const workspace::TFormMain::SampleBlock> block;
    std::int32_t dataLen = 0;  // valid bytes of the block
    std::int32_t blockAlign = 0;
    std::uint32_t sampleRate = 0;
    frames::FrameAnalysisSettings settings{};
    // The workspace's own buffers, for its noise floor and their sizes.
    analysis::SpectrumBuffers spectrum;

    std::span<const std::uint8_t> Sound() const;
    std::int32_t FrameSize() const { return settings.detection.frameSize; }
    std::int64_t SampleFrames() const { return blockAlign > 0 ? dataLen / blockAlign : 0; }
    // The first sample frame of the last full frame.
    std::int64_t LastFrame() const { return SampleFrames() - FrameSize(); }
};

// The sound and settings as they stand, read as a real sound, as quenmora-cli
// analyze reads every file.
OverviewInput TakeInput(const workspace::TFormMain& form);

// True when the workspace no longer holds what `input` was taken from.
bool InputChanged(const OverviewInput& input, const workspace::TFormMain& form);

// Why no overview can be drawn for the sound in the workspace, or nothing.
std::optional<std::string> OverviewRefusal(const workspace::TFormMain& form);

}  // namespace overview
