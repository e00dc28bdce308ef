#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "wavfile/wave_format.h"

namespace workspace {

// The bytes of a sound as the workspace keeps them.
using SampleBlock = std::vector<std::uint8_t>;

// The current sound as anyone outside the workspace reads it: its block,
// shared rather than copied, the bytes of it that are valid and its format.
// The workspace never writes into a block without announcing it first
// (Notice::SoundAboutToBeWritten), so a reader on another thread stops there
// and otherwise reads an unchanging block.
struct SoundSnapshot {
    std::shared_ptr<const SampleBlock> block;
    std::int32_t dataLen = 0;  // valid bytes, never more than the block holds
    wavfile::WaveFormat format{};

    // The valid bytes; empty without a block.
    std::span<const std::uint8_t> Bytes() const {
        if (!block || dataLen <= 0) {
            return {};
        }
        return {block->data(), static_cast<std::size_t>(dataLen)};
    }
    // nBlockAlign, or 1 when a file gave 0, so that no arithmetic divides by it.
    std::int32_t BlockAlign() const { return format.nBlockAlign == 0 ? 1 : format.nBlockAlign; }
    std::int64_t SampleFrames() const { return dataLen / BlockAlign(); }

    bool operator==(const SoundSnapshot&) const = default;
};

}  // namespace workspace
