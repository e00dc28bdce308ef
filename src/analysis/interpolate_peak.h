#pragma once

#include "analysis/bounded.h"

namespace analysis {

// Refines the peak at (x1, y1) from its neighbours (x0, y0) and (x2, y2), taking
// the peak to have two straight flanks of equal steepness: the steeper flank is
// the one towards the lower neighbour, and the top lies halfway between the
// higher neighbour and the point where that flank reaches the higher
// neighbour's height. Equal neighbours give x1; a neighbour as high as the peak
// gives x1 +- 1/2. When the flank is flat (y1 equal to the neighbour it is
// measured against) no top can be placed and x1 itself is returned.
//
// Magnitude is double, or Bounded<double> for heights known within bounds; the
// result is then bounded too.
template <typename Magnitude>
Magnitude InterpolatePeak(double x0, const Magnitude& y0, double x1, const Magnitude& y1, double x2,
                          const Magnitude& y2) {
    if (y0 > y2) {
        const auto rise = Extended(y2) - y1;
        if (rise == 0.0L) {
            return x1;
        }
        const Magnitude t = Stored(x1 + (Extended(x2) - x1) * (Extended(y0) - y1) / rise);
        return Stored((Extended(x0) + t) / 2.0L);
    }
    const auto rise = Extended(y1) - y0;
    if (rise == 0.0L) {
        return x1;
    }
    const Magnitude t = Stored(x1 + (Extended(x1) - x0) * (Extended(y2) - y1) / rise);
    return Stored((Extended(x2) + t) / 2.0L);
}

}  // namespace analysis
