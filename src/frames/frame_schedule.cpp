#include "frames/frame_schedule.h"

namespace frames {

std::optional<FrameSchedule> ScheduleFrames(std::int32_t dataLen, std::int32_t blockAlign,
                                            std::int32_t frameSize, std::int32_t hopFrames) {
    if (blockAlign <= 0 || hopFrames <= 0) {
        return std::nullopt;
    }
    // 64-bit, since a long hop times a wide sample frame leaves the 32-bit range.
    const std::int64_t lastOffset = std::int64_t{dataLen} - std::int64_t{blockAlign} * frameSize;
    if (lastOffset < 0) {
        return std::nullopt;
    }
    const std::int64_t hopBytes = std::int64_t{hopFrames} * blockAlign;
    return FrameSchedule{hopBytes, lastOffset / hopBytes + 1};
}

}  // namespace frames
