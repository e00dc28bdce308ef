#include "overview/pitch_range.h"

#include <algorithm>
#include <cmath>

namespace overview {

namespace {

constexpr double kLowestShownHz = 55.0;  // A1
constexpr double kLowestOctavesUnderTop = 2.0;
constexpr double kNarrowestOctaves = 0.5;
// Each step shows this part of the octaves shown before.
constexpr double kStepFactor = 0.8;

}  // namespace

PitchRange WholePitchRange(double maxFreq) {
    const double high = std::max(maxFreq, 1.0);
    return {std::min(kLowestShownHz, high / std::exp2(kLowestOctavesUnderTop)), high};
}

PitchRange PitchRangeWithin(const PitchRange& shown, const PitchRange& whole) {
    const double low = std::max(shown.low, whole.low);
    const double high = std::min(shown.high, whole.high);
    if (!(low > 0.0) || std::log2(high / low) < kNarrowestOctaves * 0.999) {
        return whole;
    }
    return {low, high};
}

PitchRange ZoomedPitchRange(const PitchRange& shown, const PitchRange& whole, double centreHz,
                            int steps) {
    const PitchRange from = PitchRangeWithin(shown, whole);
    const double wholeOctaves = std::log2(whole.high / whole.low);
    const double octaves = std::log2(from.high / from.low);
    const double zoomed = std::clamp(octaves * std::pow(kStepFactor, steps),
                                     std::min(kNarrowestOctaves, wholeOctaves), wholeOctaves);
    if (zoomed >= wholeOctaves) {
        return whole;
    }
    // The centre keeps its place: the same share of the range lies under it.
    const double centre = std::clamp(centreHz, from.low, from.high);
    const double below = std::log2(centre / from.low) / octaves;
    double low = centre / std::exp2(zoomed * below);
    // Moved back inside the whole axis, keeping the span.
    low = std::clamp(low, whole.low, whole.high / std::exp2(zoomed));
    return {low, low * std::exp2(zoomed)};
}

}  // namespace overview
