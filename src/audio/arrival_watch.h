#pragma once

#include <cstdint>
#include <optional>

namespace audio {

// Tells whether recorded sound keeps arriving at the pace of the wall clock.
// Sound comes in bursts and late at times (a busy machine, a busy server),
// but what comes late comes all the same: a shortfall that lasts while sound
// is arriving again means the sound server has dropped that much sound.
//
// The lead of the sound over the clock is compared with the best lead seen
// so far, which is let slip slowly so that a sound card whose clock runs a
// little slow is not taken for one that drops sound.
class ArrivalWatch {
  public:
    static constexpr std::int64_t kToleratedShortfallUs = 250'000;
    static constexpr std::int64_t kLastingUs = 1'000'000;
    // How fast the best lead may slip: one part in a thousand, far beyond
    // the drift of any sound card.
    static constexpr std::int64_t kClockUsPerSlippedUs = 1000;

    explicit ArrivalWatch(std::uint32_t bytesPerSecond) : bytesPerSecond_(bytesPerSecond) {}

    // Takes the bytes arrived since the start and the time of the look, in
    // microseconds of a steady clock; true once a shortfall has lasted.
    bool SoundDropped(std::uint64_t bytesArrived, std::int64_t nowUs);

  private:
    std::uint32_t bytesPerSecond_;
    std::optional<std::int64_t> firstArrivalUs_;
    std::uint64_t bytesBeforeFirst_ = 0;
    std::uint64_t lastBytes_ = 0;
    std::int64_t bestLeadUs_ = 0;
    std::int64_t lastLookUs_ = 0;
    std::optional<std::int64_t> behindSinceUs_;
};

}  // namespace audio
