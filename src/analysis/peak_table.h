#pragma once

#include <cstdint>

#include "analysis/complex.h"
#include "common/one_based.h"

namespace analysis {

inline constexpr int kMaxPeaks = 119;

// The peaks of the last detection, indexed 1 ... peakCount, in
// increasing order of their bin. The phase computation reads it after the
// detection has finished. A detection on bounded values keeps bounded heights.
template <typename Amp>
struct BasicPeakTable {
    int peakCount = 0;
    common::OneBased<Amp, kMaxPeaks> peakAmp{};  // height above the noise floor, later the level
    common::OneBased<Complex, kMaxPeaks> peakBin{};        // the transform at the peak's bin
    common::OneBased<std::int32_t, kMaxPeaks> peakHarm{};  // harmonic number, 1 for the fundamental
};

using PeakTable = BasicPeakTable<double>;

}  // namespace analysis
