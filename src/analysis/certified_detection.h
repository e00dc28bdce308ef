#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "analysis/detect_pitch.h"
#include "analysis/magnitude_bound.h"
#include "common/harmonic_count.h"

namespace analysis {

// DetectPitch on magnitudes known within a bound: each magnitude m stands for
// any exact magnitude within m -+ (bound.relative * m + bound.absolute). The
// outcome, `pitch` and `harmAmp` are those DetectPitch gives on every spectrum
// within the bound, and so on the exact one; when the bound leaves any decision
// of the detection open (two heights that may tie, a pitch that may round
// either way), or the threshold is negative or NaN, nothing is certain and
// nullopt is returned, `pitch` and `harmAmp` then holding nothing of use.
//
// `floor` is the noise floor of the spectrum buffers, `magnitudes` the first
// bins of the frame (up to the bin limit + 1 is all the detection reads; a bin
// beyond those given is unknown). No peak table is left: nothing reads it.
std::optional<DetectOutcome> DetectPitchCertified(std::span<const double> magnitudes,
                                                  const MagnitudeBound& bound,
                                                  std::span<const double> floor,
                                                  const DetectionSettings& settings,
                                                  std::int32_t& pitch,
                                                  common::PerHarmonic<std::int32_t>& harmAmp);

}  // namespace analysis
