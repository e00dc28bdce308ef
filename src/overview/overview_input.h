#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "analysis/spectrum_buffers.h"
#include "frames/frame_analyser.h"
#include "main/analysis_settings.h"
#include "main/sound_snapshot.h"

namespace overview {

// What an overview is computed from: a snapshot of the current sound and the
// detection settings in force, taken once so that the worker threads never
// touch the workspace. The sound's block is shared, not copied; the workspace
// announces every write into a block in place, and the overview stops reading
// before it happens.
struct OverviewInput {
    std::shared_ptr<const workspace::SampleBlock> block;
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

// The sound and settings, read as a real sound, as quenmora-cli analyze reads
// every file.
OverviewInput TakeInput(const workspace::SoundSnapshot& sound,
                        const workspace::AnalysisSettings& settings);

// Why no overview can be drawn for the sound with the settings, or nothing.
std::optional<std::string> OverviewRefusal(const workspace::SoundSnapshot& sound,
                                           const workspace::AnalysisSettings& settings);

}  // namespace overview
