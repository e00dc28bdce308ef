#pragma once

#include <array>

#include "analysis/peak_table.h"
#include "common/harmonic_count.h"

namespace analysis {

// The start phase of every harmonic in the table, relative to the fundamental's:
// harmonic 1 keeps its own phase, every other harmonic h found gets its phase
// minus that of entry 1, and harmonics without an entry keep what they had.
// The phase of a peak is atan2(re, im), the real part as the ordinate, which for
// the positive-exponent transform is the phase of a sine at the frame's first
// sample; a peak of value 0 has phase 0.
void ComputeHarmonicPhases(const PeakTable& peaks, common::PerHarmonic<double>& harmPhase);

}  // namespace analysis
