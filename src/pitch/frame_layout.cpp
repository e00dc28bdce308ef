/*
 * Checks the pitch settings and derives from them the sizes that the frame analysis works with.
 * CheckSettings and LayoutFor take their frequency limits from the same two helpers, so a range
 * that passes the check is the one laid out.
 */
#include "pitch/frame_layout.h"

#include <algorithm>
#include <cmath>

namespace pitch {

namespace {

// The shortest period the difference function can still place between its
// samples.
constexpr int kShortestLagAllowed = 2;
constexpr int kMargin = 32;

double LowestSearched(const PitchSettings& settings) {
    return std::max(settings.lowestHz, kLowestHz);
}

double HighestSearched(const PitchSettings& settings) {
    return std::min({settings.highestHz, kHighestHz, settings.sampleRate / kShortestLagAllowed});
}

}  // namespace

FrameGrid GridOver(std::int64_t sampleCount, std::int64_t hop) {
    // 1000 samples at a hop of 256 give 999 / 256 + 1 = 4 frames; the hop must not be 0.
    return FrameGrid{0, hop, sampleCount <= 0 ? 0 : (sampleCount - 1) / hop + 1};
}

SettingsFault CheckSettings(const PitchSettings& settings) {
    constexpr double kLowestRate = 1000.0;
    if (!std::isfinite(settings.sampleRate) || settings.sampleRate < kLowestRate) {
        return SettingsFault::SampleRate;
    }
    // Written as a negated comparison so that a limit that is not a number is refused too.
    if (!(LowestSearched(settings) < HighestSearched(settings))) {
        return SettingsFault::Range;
    }
    if (settings.hop <= 0) {
        return SettingsFault::Hop;
    }
    return SettingsFault::Usable;
}

int SmoothSizeAtLeast(int size) {
    int best = 1;
    while (best < size) {
        best *= 2;
    }
    // Each product of threes and fives is doubled until it reaches the size, and the smallest
    // result wins: for 100 the power of two gives 128, then 25 doubled twice gives 100.
    for (int threes = 1; threes < best; threes *= 3) {
        for (int fives = threes; fives < best; fives *= 5) {
            int candidate = fives;
            while (candidate < size) {
                candidate *= 2;
            }
            best = std::min(best, candidate);
        }
    }
    return best;
}

FrameLayout LayoutFor(const PitchSettings& settings) {
    FrameLayout layout;
    layout.sampleRate = settings.sampleRate;
    // Rounding down here and up below keeps both ends of the range inside the lags: 50 to 1000 Hz
    // at 44100 Hz gives lags 44 to 882.
    layout.shortestLag =
        std::max(kShortestLagAllowed,
                 static_cast<int>(std::floor(settings.sampleRate / HighestSearched(settings))));
    layout.longestLag = static_cast<int>(std::ceil(settings.sampleRate / LowestSearched(settings)));
    // A window of the longest period: every period searched fits in it at least once.
    layout.window = layout.longestLag;
    layout.margin = kMargin;
    layout.length = layout.window + layout.longestLag + 2 + 2 * layout.margin;
    layout.transformSize = SmoothSizeAtLeast(layout.length);
    return layout;
}

}  // namespace pitch
