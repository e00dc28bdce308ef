/*
 * Reduces a block of samples in one pass to its RMS level in decibels and a clip flag.
 */
#include "tuner/block_level.h"

#include <algorithm>
#include <cmath>

#include "tuner/tuner_reading.h"

namespace tuner {

namespace {

// Positive 16-bit samples stop at 32767, so a limit of 1.0 would miss them.
constexpr float kClipLevel = 32767.0F / 32768.0F;

}  // namespace

BlockLevel MeasureLevel(std::span<const float> samples) {
    double sumOfSquares = 0.0;
    bool clipped = false;
    for (const float sample : samples) {
        sumOfSquares += static_cast<double>(sample) * sample;
        clipped = clipped || std::abs(sample) >= kClipLevel;
    }
    const double meanSquare = samples.empty() ? 0.0 : sumOfSquares / samples.size();
    // The logarithm of zero is minus infinity, so silence and an empty block take the floor value
    // instead.
    const double db = meanSquare > 0.0 ? 10.0 * std::log10(meanSquare) : kSilenceDb;
    return {std::max(db, kSilenceDb), clipped};
}

}  // namespace tuner
