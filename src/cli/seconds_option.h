#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cli {

// A moment of a sound given in seconds as a decimal number, kept to the
// nanosecond in whole numbers, so that counting sample frames up to it makes
// no rounding error of its own: 0.1 s at 44100 Hz is 4410 frames, not 4409.
struct Seconds {
    std::int64_t whole = 0;
    std::int32_t nanoseconds = 0;  // 0 ... 999999999
    std::string text;              // as given

    // The sample frames that have begun by then at `rate` frames a second:
    // rounded down to a whole frame.
    std::int64_t FramesAt(std::int32_t rate) const;
};

// A non-negative decimal number of seconds ("1.5", "90", "3600.25"), at most
// kMostSeconds; decimals past the ninth are dropped. Throws UsageError naming
// the option for anything else.
inline constexpr std::int64_t kMostSeconds = 1'000'000'000;
Seconds ParseSeconds(std::string_view option, std::string_view text);

}  // namespace cli
