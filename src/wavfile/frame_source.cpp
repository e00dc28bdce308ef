/*
 * Converts float samples to 16-bit ones in a buffer the converter keeps, so a returned span holds
 * only until the next Convert on the same object.
 */
#include "wavfile/frame_source.h"

#include <algorithm>

#include "common/rounding.h"

namespace wavfile {

std::span<const std::int16_t> FloatToPcm16::Convert(std::span<const float> samples) {
    shorts_.resize(samples.size());
    std::transform(samples.begin(), samples.end(), shorts_.begin(), [](float sample) {
        // 0.5 becomes 16384, while 1.0 becomes 32768 and is clamped to 32767.
        const long double scaled = static_cast<long double>(sample) * 32768.0L;
        return static_cast<std::int16_t>(
            std::clamp<std::int64_t>(common::RoundEven(scaled), -32768, 32767));
    });
    return shorts_;
}

}  // namespace wavfile
