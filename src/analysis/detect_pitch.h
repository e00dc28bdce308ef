#pragma once

#include <array>
#include <cstdint>

#include "analysis/peak_table.h"
#include "analysis/spectrum_buffers.h"
#include "common/harmonic_count.h"

namespace analysis {

// What the detection reads besides the spectrum the last transform left in the
// buffers.
struct DetectionSettings {
    double threshold;              // a peak must rise above this height over the noise floor
    std::uint32_t cutFreq;         // the low cut in Hz; also scales the leading-peak rule
    std::uint32_t cutBin;          // no bin up to and including this one is a peak
    double fftMaxFreq;             // upper frequency of the spectrum view, fixes the bin limit
    std::int32_t frameSize;        // N of the frame that was transformed
    std::int32_t rate;             // sample rate the bin limit is computed with
    std::uint32_t nSamplesPerSec;  // sample rate the pitch is computed with
    bool realSound;                // a recorded or played-back sound: derive its harmonics

    bool operator==(const DetectionSettings&) const = default;
};

enum class DetectOutcome {
    NoBuffers,  // the spectrum buffers do not exist: no pitch, nothing touched
    NoPeak,     // nothing rose above the threshold: the table is empty, pitch and harmAmp kept
    PitchOnly,  // a pitch was found for a sound that is not real; harmAmp kept
    Harmonics,  // a pitch was found and harmAmp[1 ... 20] holds the new levels
};

// True for the outcomes that found a fundamental.
constexpr bool FoundPitch(DetectOutcome outcome) {
    return outcome == DetectOutcome::PitchOnly || outcome == DetectOutcome::Harmonics;
}

// Finds the fundamental of the spectrum in the buffers and, for a real sound,
// the level (0 ... 100) of each of its first 20 harmonics.
//
// The peaks are the local maxima of fftAmp - fftAmpFil above cutBin and above
// the threshold, searched below the bin limit; weak ones (under 1 % of the
// tallest) and leading ones (under 1/cutFreq of the tallest) are dropped, and the
// first one left is the fundamental, refined between bins on the raw
// magnitudes. For a real sound every other peak more than 3 bins away from a
// multiple of the fundamental's refined position (not of its bin, which would
// drift further from the harmonics the higher they are) is dropped, the rest
// are numbered as harmonics,
// each harmonic keeps only its tallest peak, peaks above harmonic 20 are
// dropped, and harmAmp gets the levels of the harmonics found and 0 elsewhere.
// The table is left for ComputeHarmonicPhases; a detection that stops at the
// pitch (PitchOnly) renews the peaks but not their harmonic numbers.
//
// This function knows no control. Its caller completes the detection:
//   NoBuffers:  report that no pitch was found;
//   NoPeak:     ShowLevels; report that no pitch was found (`pitch` is
//               that of an earlier frame and moves nothing);
//   PitchOnly:  report `pitch`;
//   Harmonics:  ShowLevels, then move `freq` to `pitch` when pitch <= 2000,
//               then ShowHarmonicCaptions; report `pitch`.
DetectOutcome DetectPitch(const SpectrumBuffers& buffers, const DetectionSettings& settings,
                          PeakTable& peaks, std::int32_t& pitch,
                          common::PerHarmonic<std::int32_t>& harmAmp);

}  // namespace analysis
