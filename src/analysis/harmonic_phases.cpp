/*
 * Walks the peak table in order and stores each peak's phase, less that of entry 1, under its
 * harmonic number.
 */
#include "analysis/harmonic_phases.h"

#include <cmath>

#include "common/harmonic_count.h"

namespace analysis {

namespace {

long double PhaseOf(const Complex& value) {
    // atan2 of signed zeros can give pi, so a zero value is caught first.
    if (value.re == 0.0 && value.im == 0.0) {
        return 0.0L;
    }
    return std::atan2(static_cast<long double>(value.re), static_cast<long double>(value.im));
}

}  // namespace

void ComputeHarmonicPhases(const PeakTable& peaks, common::PerHarmonic<double>& harmPhase) {
    long double reference = 0.0L;
    for (int k = 1; k <= peaks.peakCount && k <= kMaxPeaks; ++k) {
        const long double phase = PhaseOf(peaks.peakBin[k]);
        const std::int32_t harmonic = peaks.peakHarm[k];
        if (harmonic >= 1 && harmonic <= common::kHarmonicCount) {
            // The reference is still 0 at k = 1, so entry 1 must be stored before its phase
            // becomes the reference.
            harmPhase[harmonic] = static_cast<double>(phase - reference);
        }
        if (k == 1) {
            reference = phase;
        }
    }
}

}  // namespace analysis
