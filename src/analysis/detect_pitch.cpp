#include "analysis/detect_pitch.h"

#include <algorithm>
#include <cmath>

#include "analysis/bin_limit.h"
#include "analysis/detection_peaks.h"
#include "analysis/interpolate_peak.h"
#include "common/harmonic_count.h"
#include "common/rounding.h"

namespace analysis {

namespace {

// The spectrum of the frame as the detection sees it. Only bins below N/2 hold
// magnitudes of this frame; bins from there on (and any beyond the buffers)
// count as 0 and are never read.
class FrameSpectrum {
  public:
    FrameSpectrum(const SpectrumBuffers& buffers, std::int32_t frameSize)
        : buffers_(buffers), end_(std::clamp(frameSize / 2, 0, buffers.Capacity())) {}

    std::int32_t End() const { return end_; }

    // The height above the noise floor, in extended precision.
    long double Height(std::int32_t k) const {
        if (k >= end_) {
            return 0.0L;
        }
        const auto i = static_cast<std::size_t>(k);
        return static_cast<long double>(buffers_.fftAmp[i]) - buffers_.fftAmpFil[i];
    }

    double Magnitude(std::int32_t k) const {
        return k < end_ ? buffers_.fftAmp[static_cast<std::size_t>(k)] : 0.0;
    }

    const Complex& Value(std::int32_t k) const {
        return buffers_.fftOut[static_cast<std::size_t>(k)];
    }

  private:
    const SpectrumBuffers& buffers_;
    std::int32_t end_;
};

// Records every local maximum above the cut and the threshold, up to the table's
// size, and returns the tallest height (0 when nothing was recorded). A bin at or
// beyond the spectrum's end has height 0, as does its right neighbour, so it is
// never a maximum and the search stops there even when the bin limit lies further.
double FindPeaks(const FrameSpectrum& spectrum, const DetectionSettings& settings,
                 DetectionPeaks& peaks) {
    const std::int64_t first = std::max<std::int64_t>(1, std::int64_t{settings.cutBin} + 1);
    const std::int32_t limit = BinLimit(settings.frameSize, settings.rate, settings.fftMaxFreq);
    const std::int32_t end = std::min(limit, spectrum.End());
    double max = 0.0;
    if (first >= end) {
        return max;
    }
    // Each height is formed once and then seen as the right neighbour, the bin
    // itself and the left neighbour; the three tests are combined without
    // branches of their own, as most bins fail one of them at random.
    long double left = spectrum.Height(static_cast<std::int32_t>(first - 1));
    long double height = spectrum.Height(static_cast<std::int32_t>(first));
    for (std::int64_t bin = first; bin < end && !peaks.Full(); ++bin) {
        const auto i = static_cast<std::int32_t>(bin);
        const long double right = spectrum.Height(i + 1);
        if ((left < height) & (height > right) & (height > settings.threshold)) {
            peaks.Append(static_cast<double>(height), spectrum.Value(i), i);
            if (height > max) {
                max = static_cast<double>(height);
            }
        }
        left = height;
        height = right;
    }
    return max;
}

long double Ratio(const DetectionPeaks& peaks, int k, double max) {
    return static_cast<long double>(peaks.Amp(k)) / max;
}

void RemoveWeakPeaks(DetectionPeaks& peaks, double max) {
    peaks.RemoveWhere(1, [&](int k) { return Ratio(peaks, k, max) < 0.01L; });
}

// Drops the peaks before the first one that reaches 1/cutFreq of the tallest.
// The tallest has the ratio 1, so with a cut of 1 Hz or more the fundamental is
// at the latest the tallest peak. A cut of 0 Hz asks for no low cut at all, and
// then no leading peak is dropped either (1/0 would drop every peak).
void RemoveLeadingPeaks(DetectionPeaks& peaks, double max, std::uint32_t cutFreq) {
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
double FundamentalPosition(const FrameSpectrum& spectrum, std::int32_t bin) {
    return InterpolatePeak(bin - 1, spectrum.Magnitude(bin - 1), bin, spectrum.Magnitude(bin),
                           bin + 1, spectrum.Magnitude(bin + 1));
}

// The spacing of the harmonics. Where the raw magnitudes peak at the
// fundamental's bin its position lies within half a bin of it; only a noise
// floor can make them peak elsewhere, and then the spacing is held to that half
// bin, so that it stays positive and near the bin the fundamental was found at.
double HarmonicSpacing(double position, std::int32_t bin) {
    return std::clamp(position, bin - 0.5, bin + 0.5);
}

std::int32_t PitchOf(double position, const DetectionSettings& settings) {
    return common::RoundEven32(static_cast<long double>(position) * settings.nSamplesPerSec /
                               settings.frameSize);
}

// The harmonic a bin is nearest to, counted in steps of the fundamental's
// refined position: at 48 kHz a fundamental at bin 8.36 has its tenth harmonic
// at bin 83.6, which whole steps of bin 8 would miss by 3.6 bins.
std::int32_t NearestMultiple(std::int32_t bin, double fundamental) {
    return common::RoundEven32(static_cast<long double>(bin) / fundamental);
}

// Keeps the fundamental and the peaks within 3 bins of one of its multiples,
// numbers them as harmonics and keeps the tallest peak of each harmonic (the
// earliest of equally tall ones). The fundamental itself is harmonic 1.
void NumberHarmonics(DetectionPeaks& peaks, double fundamental) {
    peaks.RemoveWhere(2, [&](int k) {
        const long double multiple =
            static_cast<long double>(NearestMultiple(peaks.Index(k), fundamental)) * fundamental;
        return std::fabs(peaks.Index(k) - multiple) > 3.0L;
    });

    PeakTable& table = peaks.Table();
    table.peakHarm[1] = 1;
    for (int k = 2; k <= peaks.Count(); ++k) {
        table.peakHarm[k] = NearestMultiple(peaks.Index(k), fundamental);
    }

    for (int runStart = 1; runStart <= peaks.Count();) {
        int runEnd = runStart;
        int tallest = runStart;
        while (runEnd <= peaks.Count() && peaks.Harmonic(runEnd) == peaks.Harmonic(runStart)) {
            if (peaks.Amp(runEnd) > peaks.Amp(tallest)) {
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
    peaks.RemoveWhere(1, [&](int k) { return peaks.Amp(k) == 0.0; });
}

// Turns the heights into levels relative to the tallest peak of the search, which
// stays the reference even when the harmonic test has removed it.
void ScaleToLevels(PeakTable& table, double max) {
    for (int k = 1; k <= table.peakCount; ++k) {
        double& amp = table.peakAmp[k];
        amp = static_cast<double>(static_cast<long double>(amp) * 100 / max);
    }
}

void WriteLevels(DetectionPeaks& peaks, common::PerHarmonic<std::int32_t>& harmAmp) {
    while (peaks.Count() > 0 && peaks.Harmonic(peaks.Count()) > common::kHarmonicCount) {
        peaks.RemoveLast();
    }
    harmAmp.Fill(0);
    for (int k = 1; k <= peaks.Count(); ++k) {
        harmAmp[peaks.Harmonic(k)] = common::RoundEven32(peaks.Amp(k));
    }
}

}  // namespace

DetectOutcome DetectPitch(const SpectrumBuffers& buffers, const DetectionSettings& settings,
                          PeakTable& peakTable, std::int32_t& pitch,
                          common::PerHarmonic<std::int32_t>& harmAmp) {
    if (!buffers.Present()) {
        return DetectOutcome::NoBuffers;
    }
    const FrameSpectrum spectrum(buffers, settings.frameSize);
    DetectionPeaks peaks(peakTable);
    const double max = FindPeaks(spectrum, settings, peaks);
    if (max == 0.0) {
        // Only a negative threshold lets a peak of height 0 or less in; such
        // peaks are no pitch either, and the caller is promised an empty table.
        peakTable.peakCount = 0;
        return DetectOutcome::NoPeak;
    }
    RemoveWeakPeaks(peaks, max);
    RemoveLeadingPeaks(peaks, max, settings.cutFreq);
    const double position = FundamentalPosition(spectrum, peaks.Index(1));
    pitch = PitchOf(position, settings);
    if (!settings.realSound) {
        return DetectOutcome::PitchOnly;
    }
    NumberHarmonics(peaks, HarmonicSpacing(position, peaks.Index(1)));
    ScaleToLevels(peakTable, max);
    WriteLevels(peaks, harmAmp);
    return DetectOutcome::Harmonics;
}

}  // namespace analysis
