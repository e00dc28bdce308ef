#pragma once

// The pitch and harmonic detection, written once over the type of its values:
// the exact magnitudes of the spectrum buffers (double, with heights in long
// double), or magnitudes known only within a proven bound (Bounded<double>,
// Bounded<long double>). On exact values every comparison is a plain bool; on
// bounded ones it is a Decision, and a decision that the bounds leave open
// throws Undecided, so a detection on bounded values either takes every branch
// the exact one would take or gives up. DetectPitch documents the rules.

#include <algorithm>
#include <cstdint>

#include "analysis/bin_limit.h"
#include "analysis/bounded.h"
#include "analysis/complex.h"
#include "analysis/detect_pitch.h"
#include "analysis/detection_peaks.h"
#include "analysis/interpolate_peak.h"
#include "common/harmonic_count.h"

namespace analysis::detection {

// The spectrum of the frame as the detection sees it: `Magnitudes` gives the
// magnitude of a bin (bins 0 ... End() - 1) and the transform's value there for
// the peak table, `floor` the noise floor. Only bins below N/2 hold magnitudes of
// this frame; bins from there on count as 0 and are never read.
template <typename Magnitudes>
class FrameSpectrum {
  public:
    using MagnitudeValue = typename Magnitudes::Value;
    using HeightValue = decltype(Extended(MagnitudeValue{}));

    FrameSpectrum(Magnitudes magnitudes, const double* floor, std::int32_t end)
        : magnitudes_(magnitudes), floor_(floor), end_(end) {}

    std::int32_t End() const { return end_; }

    // The height above the noise floor, in extended precision.
    HeightValue Height(std::int32_t k) const {
        if (k >= end_) {
            return 0.0L;
        }
        return Extended(magnitudes_(k)) - floor_[static_cast<std::size_t>(k)];
    }

    MagnitudeValue Magnitude(std::int32_t k) const { return k < end_ ? magnitudes_(k) : 0.0; }

    Complex Value(std::int32_t k) const { return magnitudes_.Transform(k); }

  private:
    Magnitudes magnitudes_;
    const double* floor_;
    std::int32_t end_;
};

// Records every local maximum above the cut and the threshold, up to the table's
// size, and returns the tallest height (0 when nothing was recorded). A bin at or
// beyond the spectrum's end has height 0, as does its right neighbour, so it is
// never a maximum and the search stops there even when the bin limit lies further.
template <typename Spectrum, typename Amp>
Amp FindPeaks(const Spectrum& spectrum, const DetectionSettings& settings,
              DetectionPeaks<Amp>& peaks) {
    const std::int64_t first = std::max<std::int64_t>(1, std::int64_t{settings.cutBin} + 1);
    const std::int32_t limit = BinLimit(settings.frameSize, settings.rate, settings.fftMaxFreq);
    const std::int32_t end = std::min(limit, spectrum.End());
    Amp max = 0.0;
    if (first >= end) {
        return max;
    }
    // Each height is formed once and then seen as the right neighbour, the bin
    // itself and the left neighbour; the three tests are combined without
    // branches of their own, as most bins fail one of them at random.
    auto left = spectrum.Height(static_cast<std::int32_t>(first - 1));
    auto height = spectrum.Height(static_cast<std::int32_t>(first));
    for (std::int64_t bin = first; bin < end && !peaks.Full(); ++bin) {
        const auto i = static_cast<std::int32_t>(bin);
        const auto right = spectrum.Height(i + 1);
        if ((left < height) & (height > right) & (height > settings.threshold)) {
            peaks.Append(Stored(height), spectrum.Value(i), i);
            if (height > max) {
                max = Stored(height);
            }
        }
        left = height;
        height = right;
    }
    return max;
}

template <typename Amp>
auto Ratio(const DetectionPeaks<Amp>& peaks, int k, const Amp& max) {
    return Extended(peaks.Height(k)) / max;
}

template <typename Amp>
void RemoveWeakPeaks(DetectionPeaks<Amp>& peaks, const Amp& max) {
    peaks.RemoveWhere(1, [&](int k) { return Ratio(peaks, k, max) < 0.01L; });
}

// Drops the peaks before the first one that reaches 1/cutFreq of the tallest.
// The tallest has the ratio 1, so with a cut of 1 Hz or more the fundamental is
// at the latest the tallest peak. A cut of 0 Hz asks for no low cut at all, and
// then no leading peak is dropped either (1/0 would drop every peak).
template <typename Amp>
void RemoveLeadingPeaks(DetectionPeaks<Amp>& peaks, const Amp& max, std::uint32_t cutFreq) {
    if (cutFreq == 0) {
        return;
    }
    const long double minimumRatio = 1.0L / cutFreq;
    int leading = 0;
    while (leading < peaks.Count() && minimumRatio > Ratio(peaks, leading + 1, max)) {
        ++leading;
    }
    peaks.RemoveFirst(leading);
}

// The fundamental's position between bins, from the raw magnitudes around its
// bin: the pitch comes from it.
template <typename Spectrum>
auto FundamentalPosition(const Spectrum& spectrum, std::int32_t bin) {
    return InterpolatePeak(bin - 1, spectrum.Magnitude(bin - 1), bin, spectrum.Magnitude(bin),
                           bin + 1, spectrum.Magnitude(bin + 1));
}

// The spacing of the harmonics. Where the raw magnitudes peak at the
// fundamental's bin its position lies within half a bin of it; only a noise
// floor can make them peak elsewhere, and then the spacing is held to that half
// bin, so that it stays positive and near the bin the fundamental was found at.
template <typename Position>
Position HarmonicSpacing(const Position& position, std::int32_t bin) {
    return Clamp(position, bin - 0.5, bin + 0.5);
}

template <typename Position>
std::int32_t PitchOf(const Position& position, const DetectionSettings& settings) {
    return Round32(Extended(position) * settings.nSamplesPerSec / settings.frameSize);
}

// The harmonic a bin is nearest to, counted in steps of the fundamental's
// refined position: at 48 kHz a fundamental at bin 8.36 has its tenth harmonic
// at bin 83.6, which whole steps of bin 8 would miss by 3.6 bins.
template <typename Position>
std::int32_t NearestMultiple(std::int32_t bin, const Position& fundamental) {
    return Round32(static_cast<long double>(bin) / Extended(fundamental));
}

// Keeps the fundamental and the peaks within 3 bins of one of its multiples,
// numbers them as harmonics and keeps the tallest peak of each harmonic (the
// earliest of equally tall ones). The fundamental itself is harmonic 1.
template <typename Amp, typename Position>
void NumberHarmonics(DetectionPeaks<Amp>& peaks, const Position& fundamental) {
    peaks.RemoveWhere(2, [&](int k) {
        const auto multiple =
            static_cast<long double>(NearestMultiple(peaks.Index(k), fundamental)) *
            Extended(fundamental);
        return Abs(peaks.Index(k) - multiple) > 3.0L;
    });

    BasicPeakTable<Amp>& table = peaks.Table();
    table.peakHarm[1] = 1;
    for (int k = 2; k <= peaks.Count(); ++k) {
        table.peakHarm[k] = NearestMultiple(peaks.Index(k), fundamental);
    }

    // A peak is never compared with itself: on bounded values that comparison
    // could not be decided, although its outcome is plain.
    for (int runStart = 1; runStart <= peaks.Count();) {
        int runEnd = runStart + 1;
        int tallest = runStart;
        while (runEnd <= peaks.Count() && peaks.Harmonic(runEnd) == peaks.Harmonic(runStart)) {
            if (peaks.Height(runEnd) > peaks.Height(tallest)) {
                tallest = runEnd;
            }
            ++runEnd;
        }
        for (int k = runStart; k < runEnd; ++k) {
            if (k != tallest) {
                table.peakAmp[k] = 0.0;
                table.peakBin[k] = Complex{};
            }
        }
        runStart = runEnd;
    }
    peaks.RemoveWhere(1, [&](int k) { return peaks.Height(k) == 0.0; });
}

// Turns the heights into levels relative to the tallest peak of the search, which
// stays the reference even when the harmonic test has removed it.
template <typename Amp>
void ScaleToLevels(BasicPeakTable<Amp>& table, const Amp& max) {
    for (int k = 1; k <= table.peakCount; ++k) {
        Amp& amp = table.peakAmp[k];
        amp = Stored(Extended(amp) * 100 / max);
    }
}

template <typename Amp>
void WriteLevels(DetectionPeaks<Amp>& peaks, common::PerHarmonic<std::int32_t>& harmAmp) {
    while (peaks.Count() > 0 && peaks.Harmonic(peaks.Count()) > common::kHarmonicCount) {
        peaks.RemoveLast();
    }
    harmAmp.Fill(0);
    for (int k = 1; k <= peaks.Count(); ++k) {
        harmAmp[peaks.Harmonic(k)] = Round32(Extended(peaks.Height(k)));
    }
}

// The detection on one spectrum; see DetectPitch.
template <typename Spectrum, typename Amp>
DetectOutcome Detect(const Spectrum& spectrum, const DetectionSettings& settings,
                     BasicPeakTable<Amp>& peakTable, std::int32_t& pitch,
                     common::PerHarmonic<std::int32_t>& harmAmp) {
    DetectionPeaks<Amp> peaks(peakTable);
    const Amp max = FindPeaks(spectrum, settings, peaks);
    if (max == 0.0) {
        // Only a negative threshold lets a peak of height 0 or less in; such
        // peaks are no pitch either, and the caller is promised an empty table.
        peakTable.peakCount = 0;
        return DetectOutcome::NoPeak;
    }
    RemoveWeakPeaks(peaks, max);
    RemoveLeadingPeaks(peaks, max, settings.cutFreq);
    const auto position = FundamentalPosition(spectrum, peaks.Index(1));
    pitch = PitchOf(position, settings);
    if (!settings.realSound) {
        return DetectOutcome::PitchOnly;
    }
    NumberHarmonics(peaks, HarmonicSpacing(position, peaks.Index(1)));
    ScaleToLevels(peakTable, max);
    WriteLevels(peaks, harmAmp);
    return DetectOutcome::Harmonics;
}

}  // namespace analysis::detection
