// The two refreshes that every change of what the window shows ends in, and
// the pitch detection with its effects on the mixer.

#include <string>

#include "analysis/detect_pitch.h"
#include "main/messages.h"
#include "main/tformmain.h"
#include "views/canvas.h"

namespace workspace {

namespace {

constexpr std::int32_t kFreqRestingPosition = 100;

}  // namespace

void TFormMain::RefreshFrame() {
    ClearView(PaintBoxGra);
    DrawTimeGrid(waveFormat.nSamplesPerSec, waveGridStep, waveLabelStep, PaintBoxGra);
    DrawWave(frameSize, pwavedata.get(), position, waveFormat.nChannels, waveFormat.wBitsPerSample,
             PaintBoxGra);
    ClearView(PaintBoxFft);
    DrawFrequencyGrid(PaintBoxFft);
    const bool transformed =
        ShowSpectrum(frameSize, pwavedata.get(), position, waveFormat.nChannels,
                     waveFormat.wBitsPerSample, PaintBoxFft);
    ShowFrameDetection(transformed, RefreshKind::Full);
    Announce(Notice::FrameShown);
}

void TFormMain::RefreshLive(std::int32_t n, const SampleBlock* buffer, std::int32_t offset,
                            std::int32_t channelCount, std::int32_t bitsPerSample,
                            PaintBox& waveBox, PaintBox& spectrumBox) {
    levelOk = true;
    ClearView(waveBox);
    DrawWave(n, buffer, offset, channelCount, bitsPerSample, waveBox);
    if (!levelOk) {
        waveBox.Canvas().SetTextColour(common::colours::kRed);
        waveBox.Canvas().TextOut(1, 1, std::string(messages::kTooLoud));
        return;
    }

    ClearView(spectrumBox);
    const bool transformed =
        ShowSpectrum(n, buffer, offset, channelCount, bitsPerSample, spectrumBox);
    ShowFrameDetection(transformed, RefreshKind::Live);
    Announce(Notice::FrameShown);
}

// The spectrum buffers hold a frame of the current sound only when the
// spectrum view has just transformed one: without a sound they still hold the
// last frame of the sound before, and nothing may be read from them.
void TFormMain::ShowFrameDetection(bool transformed, RefreshKind kind) {
    if (!transformed) {
        ClearReadOut();
        return;
    }
    if (waveFormat.nAvgBytesPerSec != 0) {
        ShowDetection(DetectPitch(), kind);
    }
}

void TFormMain::ClearReadOut() {
    ResetKeyColours();
    LbfftValue.SetCaption("");
}

analysis::DetectionSettings TFormMain::DetectionSettings() const {
    return {threshold, cutFreq, cutBin, fftMaxFreq, frameSize, rate, waveFormat.nSamplesPerSec,
            realSound};
}

analysis::DetectOutcome TFormMain::DetectPitch() {
    return analysis::DetectPitch(spectrum, DetectionSettings(), peaks, pitch, harmAmp);
}

void TFormMain::ShowDetection(analysis::DetectOutcome outcome, RefreshKind kind) {
    ResetKeyColours();
    if (ApplyDetection(outcome)) {
        LbfftValue.SetCaption(std::to_string(pitch));
        LightNearestKey();
        return;
    }
    LbfftValue.SetCaption("");
    if (kind == RefreshKind::Full) {
        freq.SetPosition(kFreqRestingPosition);
    }
}

void TFormMain::ShowReading(analysis::DetectOutcome outcome, std::int32_t foundPitch,
                            const common::PerHarmonic<std::int32_t>& levels) {
    // Only a detection that found a fundamental writes `pitch`, and only one
    // that derived harmonics writes the levels; the others leave both as the
    // frame before left them.
    if (analysis::FoundPitch(outcome)) {
        pitch = foundPitch;
    }
    if (outcome == analysis::DetectOutcome::Harmonics) {
        harmAmp = levels;
    }
    ShowDetection(outcome, RefreshKind::Full);
}

bool TFormMain::ApplyDetection(analysis::DetectOutcome outcome) {
    const bool levelsRenewed =
        outcome == analysis::DetectOutcome::NoPeak || outcome == analysis::DetectOutcome::Harmonics;
    if (levelsRenewed) {
        // The sliders take the levels before `freq` moves, so the harmonic
        // limit in force while they move is that of the previous base frequency.
        ShowLevels();
    }
    // Only a fundamental moves `freq`: without one, `pitch` is that of an
    // earlier frame (0 before the first), and a full refresh puts `freq` back
    // to rest itself.
    if (outcome == analysis::DetectOutcome::Harmonics) {
        if (pitch <= kHighestBaseFrequency) {
            freq.SetPosition(pitch);
        }
        ShowHarmonicCaptions();
    }
    return analysis::FoundPitch(outcome);
}

}  // namespace workspace
