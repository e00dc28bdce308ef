#include "synth/mix_time.h"

#include <array>
#include <charconv>

#include "common/rounding.h"

namespace synth {

namespace {
constexpr int kCaptionDigits = 15;
constexpr double kToneBytesPerSecond = 44100.0;
}  // namespace

double MixSeconds(std::int32_t mixPosition) {
    // The product is formed in extended precision and only then stored as a double: that gives
    // 0.29999999999999999 for position 3 where a double product would give 0.30000000000000004,
    // and the fade lengths depend on the difference (661 against 662 samples at 22050 Hz).
    return static_cast<double>(static_cast<long double>(mixPosition) * 0.1L);
}

std::string MixTimeCaption(std::int32_t mixPosition) {
    // to_chars ignores the C locale, which the window toolkit sets from the environment.
    std::array<char, 32> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), MixSeconds(mixPosition),
                      std::chars_format::general, kCaptionDigits);
    return std::string(text.data(), result.ptr);
}

std::int32_t MixBufferBytes(std::int32_t mixPosition) {
    return common::RoundEven32(static_cast<double>(mixPosition) * kToneBytesPerSecond / 10.0);
}

std::int32_t FadeLength(std::int32_t rate, std::int32_t mixPosition) {
    const long double seconds = MixSeconds(mixPosition);
    const long double fullFade = static_cast<long double>(rate) * 0.005L * 10.0L;
    if (seconds > 0.5L) {
        return common::RoundEven32(fullFade);
    }
    return common::RoundEven32(fullFade * seconds / 0.5L);
}

}  // namespace synth
