#pragma once

#include <array>
#include <cstdint>

#include "analysis/complex.h"

namespace analysis {

inline constexpr int kMaxPeaks = 119;

// The peaks of the last detection, indexed 1 ... peakCount (index 0 unused), in
// increasing order of their bin. The phase computation reads it after the
// detection has finished.
struct PeakTable {
    int peakCount = 0;
    std::array<double, kMaxPeaks + 1> peakAmp{};   // height above the noise floor, later the level
    std::array<Complex, kMaxPeaks + 1> peakBin{};  // the transform at the peak's bin
    std::array<std::int32_t, kMaxPeaks + 1> peakHarm{};  // harmonic number, 1 for the fundamental
};

}  // namespace analysis
