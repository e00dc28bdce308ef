/*
 * Places the top of a peak between bins from three points, computing in extended precision and
 * rounding to double at t and again at the result.
 */
#include "analysis/interpolate_peak.h"

namespace analysis {

double InterpolatePeak(double x0, double y0, double x1, double y1, double x2, double y2) {
    if (y0 > y2) {
        const long double rise = static_cast<long double>(y2) - y1;
        if (rise == 0.0L) {
            return x1;
        }
        // Heights 3, 5, 1 at 0, 1, 2 give rise -4, t = 1 + (-2) / (-4) = 1.5 and a top at 0.75.
        const auto t = static_cast<double>(x1 + (static_cast<long double>(x2) - x1) *
                                                    (static_cast<long double>(y0) - y1) / rise);
        return static_cast<double>((static_cast<long double>(x0) + t) / 2.0L);
    }
    const long double rise = static_cast<long double>(y1) - y0;
    if (rise == 0.0L) {
        return x1;
    }
    const auto t = static_cast<double>(x1 + (static_cast<long double>(x1) - x0) *
                                                (static_cast<long double>(y2) - y1) / rise);
    return static_cast<double>((static_cast<long double>(x2) + t) / 2.0L);
}

}  // namespace analysis
