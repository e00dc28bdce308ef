#include "analysis/harmonic_phases.h"

#include <cmath>

#include "common/harmonic_count.h"

namespace analysis {

namespace {

long double PhaseOf(const Complex& value) {
    if (value.re == 0.0 && value.im == 0.0) {
        return 0.0L;
    }
    return std::atan2(static_cast<long double>(value.re), static_cast<long double>(value.im));
}

}  // namespace

void ComputeHarmonicPhases(const PeakTable& peaks,
                           std::array<double, common::kHarmonicCount + 1>& harmPhase) {
    long double reference = 0.0L;
    for (int k = 1; k <= peaks.peakCount && k <= kMaxPeaks; ++k) {
        const auto entry = static_cast<std::size_t>(k);
        const long double phase = PhaseOf(peaks.peakBin[entry]);
        const std::int32_t harmonic = peaks.peakHarm[entry];
        if (harmonic >= 1 && harmonic <= common::kHarmonicCount) {
            harmPhase[static_cast<std::size_t>(harmonic)] = static_cast<double>(phase - reference);
        }
        if (k == 1) {
            reference = phase;
        }
    }
}

}  // namespace analysis
