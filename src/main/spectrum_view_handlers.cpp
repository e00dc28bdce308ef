// The spectrum view: the transform of each channel, the marks, the gestures
// and the range and gain controls, and the noise button.

#include <algorithm>
#include <string>

#include "analysis/bin_limit.h"
#include "analysis/noise_floor.h"
#include "analysis/spectrum_peaks.h"
#include "analysis/transform_channels.h"
#include "common/rounding.h"
#include "main/messages.h"
#include "main/tformmain.h"
#include "views/grid.h"
#include "views/spectrum_marks.h"
#include "views/spectrum_overlays.h"

namespace workspace {

namespace {

// Both bounds apply to `fftMaxFreq`, the upper end of the range shown, which UpDownfftscaleClick
// halves or doubles: from 1000 it goes to 500 and then 250, while the next halving would give 125
// and is ignored.
constexpr double kNarrowestRange = 250.0;
constexpr double kWidestRange = 8000.0;

}  // namespace

void TFormMain::DrawFrequencyGrid(PaintBox& box) {
    views::DrawFrequencyGrid(fftMaxFreq, fftGridStep, fftLabelStep, box.Canvas());
}

// Analyses the frame first and then draws from the records this leaves in `spectrumOnShow`. The
// result tells ShowFrameDetection whether the spectrum buffers belong to this frame and may be
// read for a pitch.
bool TFormMain::ShowSpectrum(std::int32_t n, const SampleBlock* buffer, std::int32_t offset,
                             std::int32_t channelCount, std::int32_t bitsPerSample, PaintBox& box) {
    const int transformed = AnalyseSpectrum(n, buffer, offset, channelCount, bitsPerSample);
    DrawSpectrumOnShow(box);
    if (transformed == 0) {
        return false;
    }
    // The first channel's spectrum then stays in the buffers for the detection.
    if (channelCount == 2 && transformed == 1) {
        ShowMessage(messages::kError, messages::kNoCaption);
    }
    return true;
}

int TFormMain::AnalyseSpectrum(std::int32_t n, const SampleBlock* buffer, std::int32_t offset,
                               std::int32_t channelCount, std::int32_t bitsPerSample) {
    // Reset ahead of the early return, so that a frame that cannot be analysed leaves no peaks of
    // an earlier one for PaintBoxFftPaint to draw again.
    spectrumOnShow.count = 0;
    spectrumOnShow.stereo = channelCount == 2;
    spectrumOnShow.bitsPerSample = bitsPerSample;
    if (closing || !pwavedata || !pwaveheader || !spectrum.Present()) {
        return 0;
    }
    // The peak passes can change both values, so they are kept here and the change is announced
    // once, after the last channel. An armed noise capture is announced even if the threshold ends
    // where it began.
    const double thresholdBefore = threshold;
    const bool captureArmed = noiseCapture;
    // Each channel's peaks are found as soon as it is transformed: the next
    // channel's transform overwrites the magnitudes.
    const int transformed = analysis::TransformChannels(
        spectrum, n, FrameBytes(buffer, offset), channelCount, bitsPerSample, [&](int channel) {
            analysis::PeakRecord& record =
                spectrumOnShow.channels.at(static_cast<std::size_t>(channel));
            // Channels count from 0, so `count` covers just the records filled so far: 1 after the
            // first channel, 2 after the second.
            spectrumOnShow.count = static_cast<std::size_t>(channel) + 1;
            record.Clear();
            // The pass starts from the workspace's values and they are written back below, so a
            // second channel goes on from the threshold, capture state and peak maximum the first
            // one left.
            analysis::PeakPass pass{threshold, noiseCapture, peakMax};
            analysis::FindSpectrumPeaks(rate, n, fftMaxFreq, cutBin, spectrum.fftAmp,
                                        spectrum.fftAmpFil, pass, record);
            threshold = pass.threshold;
            noiseCapture = pass.noiseCapture;
            peakMax = pass.peakMax;
        });
    if (captureArmed || threshold != thresholdBefore) {
        Announce(Notice::SettingsChanged);
    }
    return transformed;
}

// The first channel is red, standing on the middle row when there are two
// and on the bottom row otherwise; the second is blue, on the bottom row.
void TFormMain::DrawSpectrumOnShow(PaintBox& box) {
    // The sample width stored with the analysis sets the scale, so a later repaint matches the
    // frame the peaks came from.
    const double scale = views::SpectrumScale(spectrumOnShow.bitsPerSample);
    const int bottomRow = common::RoundEven32(box.Height() - 1.0);
    views::Canvas& canvas = box.Canvas();
    for (std::size_t channel = 0; channel < spectrumOnShow.count; ++channel) {
        const bool first = channel == 0;
        const int baseline =
            first && spectrumOnShow.stereo ? common::RoundEven32(box.Height() / 2.0) : bottomRow;
        canvas.SetBrushColour(first ? common::colours::kRed : common::colours::kBlue);
        views::PeakMarks marks(canvas, baseline, scale, fftGain);
        spectrumOnShow.channels[channel].HandTo(marks);
    }
}

// Repaints from the stored peaks without a new transform, so neither the threshold nor the
// spectrum buffers change. During playback or recording the view is left as it is.
void TFormMain::PaintBoxFftPaint() {
    if (playing || recording) {
        return;
    }
    ClearView(PaintBoxFft);
    DrawFrequencyGrid(PaintBoxFft);
    // A sound gone since (a recording start that failed) leaves nothing to show.
    if (!closing && HasSampleData() && spectrum.Present()) {
        DrawSpectrumOnShow(PaintBoxFft);
    }
}

void TFormMain::ScrollBarFftTimesScroll(std::int32_t& newPosition) {
    ScrollBarFftTimes.SetPosition(newPosition);
    // The slider runs against the gain: with a maximum of 80, position 80 gives 1 and position 1
    // gives 80. The added 1 keeps the gain from reaching 0 at the maximum.
    fftGain = ScrollBarFftTimes.Max() - ScrollBarFftTimes.Position() + 1;
    PaintBoxFftPaint();
}

void TFormMain::PaintBoxFftMouseDown(MouseButton button, bool shift, int x, int y) {
    if (!shift) {
        return;
    }
    views::Canvas& canvas = PaintBoxFft.Canvas();
    if (button == MouseButton::Left) {
        const double scale = views::SpectrumScale(waveFormat.wBitsPerSample);
        const double base = common::RoundEven32(PaintBoxFft.Height() - 1.0);
        // A row that yields no threshold leaves the old one in force, and the line below is then
        // drawn at that value.
        if (const auto clicked = views::ThresholdFromRow(y, base, scale, fftGain)) {
            threshold = *clicked;
            Announce(Notice::SettingsChanged);
        }
        if (!playing && !recording) {
            RefreshFrame();
        }
        // Drawn after the refresh, which clears the view and may itself move the threshold.
        views::DrawThresholdLine(canvas, base, scale, threshold, fftGain);
    } else if (button == MouseButton::Right) {
        // The column is scaled to the range shown: x = 280 in a view 561 wide with a range of 2000
        // gives 998. A negative x is held at 0, since it would wrap to a huge unsigned value.
        cutFreq = static_cast<std::uint32_t>(
            std::max(common::RoundEven32(x * fftMaxFreq / PaintBoxFft.Width()), 0));
        // The bin must follow the frequency before the refresh, because the peak search reads
        // `cutBin`.
        FitCutBin();
        Announce(Notice::SettingsChanged);
        cutX = x;
        if (!playing && !recording) {
            RefreshFrame();
            canvas.SetTextColour(common::colours::kGreen);
            canvas.TextOut(x + 1, 0, std::to_string(cutFreq));
        }
        views::DrawCutMarker(canvas, cutX);
    }
}

void TFormMain::UpDownfftscaleClick(UpDownButton button) {
    if (button == UpDownButton::btNext) {
        const double narrower = fftMaxFreq / 2;
        if (narrower >= kNarrowestRange) {
            fftMaxFreq = narrower;
        }
    } else {
        const double wider = fftMaxFreq * 2;
        // The range also stays within half the sample rate: at a rate of 11025 the limit is
        // 5512.5, so 4000 is not doubled although 8000 is within the widest range.
        if (wider <= kWidestRange && wider <= rate / 2.0) {
            fftMaxFreq = wider;
        }
    }
    Announce(Notice::SettingsChanged);
    if (!playing && !recording) {
        RefreshFrame();
    }
}

void TFormMain::ButfftampfilsetClick() {
    if (!recording) {
        return;
    }
    // This arms the capture; the next AnalyseSpectrum hands the flag to the peak pass and takes
    // back the state it leaves.
    noiseCapture = true;
    analysis::ClearNoiseFloor(spectrum, analysis::BinLimit(frameSize, rate, fftMaxFreq));
    Announce(Notice::SettingsChanged);
}

}  // namespace workspace
