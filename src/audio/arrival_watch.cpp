#include "audio/arrival_watch.h"

#include <algorithm>

namespace audio {

bool ArrivalWatch::SoundDropped(std::uint64_t bytesArrived, std::int64_t nowUs) {
    if (!firstArrivalUs_) {
        // The clock starts with the first sound: the server takes its own
        // time to start a stream.
        if (bytesArrived == 0 || bytesPerSecond_ == 0) {
            return false;
        }
        firstArrivalUs_ = nowUs;
        bytesBeforeFirst_ = bytesArrived;
        lastBytes_ = bytesArrived;
        lastLookUs_ = nowUs;
        return false;
    }
    // Only a look that found new sound tells anything: while none comes the
    // server may merely be late, and what it owes may still come.
    if (bytesArrived == lastBytes_) {
        return false;
    }
    lastBytes_ = bytesArrived;
    const auto soundUs =
        static_cast<std::int64_t>((bytesArrived - bytesBeforeFirst_) * 1'000'000 / bytesPerSecond_);
    const std::int64_t leadUs = soundUs - (nowUs - *firstArrivalUs_);
    bestLeadUs_ = std::max(leadUs, bestLeadUs_ - (nowUs - lastLookUs_) / kClockUsPerSlippedUs);
    lastLookUs_ = nowUs;
    if (bestLeadUs_ - leadUs <= kToleratedShortfallUs) {
        behindSinceUs_.reset();
        return false;
    }
    if (!behindSinceUs_) {
        behindSinceUs_ = nowUs;
    }
    return nowUs - *behindSinceUs_ >= kLastingUs;
}

}  // namespace audio
