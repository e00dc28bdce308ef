#pragma once

#include <cstdint>
#include <optional>

namespace frames {

// The frames an analysis visits: the byte offsets 0, h, 2h, ... up to and
// including the offset of the last full frame.
struct FrameSchedule {
    std::int64_t hopBytes = 0;
    std::int64_t count = 0;

    std::int32_t Offset(std::int64_t index) const {
        return static_cast<std::int32_t>(index * hopBytes);
    }
};

// Nothing when not even one frame of `frameSize` sample frames fits in
// `dataLen` bytes, or when a sample frame or the hop has no size.
std::optional<FrameSchedule> ScheduleFrames(std::int32_t dataLen, std::int32_t blockAlign,
                                            std::int32_t frameSize, std::int32_t hopFrames);

}  // namespace frames
