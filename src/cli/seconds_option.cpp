/*
 * Reads a decimal number of seconds into whole seconds and nanoseconds, and converts such a moment
 * to sample frames, all in integer arithmetic.
 */
#include "cli/seconds_option.h"

#include <charconv>

#include "cli/command_line.h"

namespace cli {

namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
constexpr int kDecimals = 9;

bool AllDigits(std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::int64_t Seconds::FramesAt(std::int32_t rate) const {
    // For 0.1 s at 44100 Hz, 100000000 * 44100 / 1000000000 gives 4410. The products need 64 bits;
    // with at most kMostSeconds they stay near 2.1e18 even at the highest 32-bit rate.
    return whole * rate + std::int64_t{nanoseconds} * rate / kNanosecondsPerSecond;
}

Seconds ParseSeconds(std::string_view option, std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view wholePart = text.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    Seconds seconds;
    seconds.text = std::string(text);
    const auto [end, error] =
        std::from_chars(wholePart.data(), wholePart.data() + wholePart.size(), seconds.whole);
    // AllDigits accepts an empty text, so emptiness is tested separately: "5" passes, while ".5"
    // and "5." are refused. It also stops "-1", which from_chars would read.
    const bool wellFormed = !wholePart.empty() && AllDigits(wholePart) && AllDigits(decimals) &&
                            error == std::errc{} && end == wholePart.data() + wholePart.size() &&
                            (point == std::string_view::npos || !decimals.empty());
    if (!wellFormed || seconds.whole > kMostSeconds ||
        (seconds.whole == kMostSeconds &&
         decimals.find_first_not_of('0') != std::string_view::npos)) {
        throw InvalidValue(option, text,
                           "a number of seconds from 0 to " + std::to_string(kMostSeconds));
    }
    std::int32_t scale = static_cast<std::int32_t>(kNanosecondsPerSecond);
    // Each digit is worth a tenth of the one before: "1.25" adds 200000000 and 50000000.
    for (std::size_t i = 0; i < decimals.size() && i < kDecimals; ++i) {
        scale /= 10;
        seconds.nanoseconds += (decimals[i] - '0') * scale;
    }
    return seconds;
}

}  // namespace cli
