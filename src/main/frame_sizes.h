#pragma once

#include <cstdint>

namespace workspace {

// The frame sizes the frame-size control steps through: 256 sample frames at
// step 0, doubling up to the largest step.
inline constexpr std::int32_t kLargestFrameStep = 3;
inline constexpr std::int32_t kSmallestFrame = 256;

constexpr std::int32_t FrameSizeOf(std::int32_t step) {
    return kSmallestFrame << step;
}

}  // namespace workspace
