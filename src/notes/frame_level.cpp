/*
 * Sums the squares of the samples that lie inside the sound and expresses their mean in decibels.
 */
#include "notes/frame_level.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace notes {

double FrameLevelDb(std::span<const float> samples, std::int64_t start, std::int64_t length) {
    const auto size = static_cast<std::int64_t>(samples.size());
    const std::int64_t first = std::clamp<std::int64_t>(start, 0, size);
    const std::int64_t last = std::clamp<std::int64_t>(start + length, 0, size);
    double sum = 0.0;
    for (std::int64_t i = first; i < last; ++i) {
        const double sample = samples[static_cast<std::size_t>(i)];
        sum += sample * sample;
    }
    if (length <= 0 || sum == 0.0) {
        return -std::numeric_limits<double>::infinity();
    }
    // The divisor is the length asked for, not the clamped one: a frame half outside, with 1.0
    // inside, gives about -3 dB.
    return 10.0 * std::log10(sum / static_cast<double>(length));
}

}  // namespace notes
