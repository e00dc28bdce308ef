// The two refreshes that every change of what the window shows ends in, and
// the pitch detection with its effects on the mixer.

#include <string>

#include "analysis/detect_pitch.h"
#include "main/tformmain.h"
#include "views/canvas.h"

namespace {

constexpr std::int32_t kFreqRestingPosition = 100;
constexpr std::int32_t kHighestBaseFrequency = 2000;

}  // namespace

void TFormMain::RefreshFrame() {
    ClearView(PaintBoxGra);
    DrawTimeGrid(waveFormat.nSamplesPerSec, waveGridStep, waveLabelStep, PaintBoxGra);
    DrawWave(frameSize, pwavedata.get(), position, waveFormat.nChannels, waveFormat.wBitsPerSample,
             PaintBoxGra);
    ClearView(PaintBoxFft);
    DrawFrequencyGrid(PaintBoxFft);
    DrawSpectrum(frameSize, pwavedata.get(), position, waveFormat.nChannels,
                 waveFormat.wBitsPerSample, PaintBoxFft);
    if (waveFormat.nAvgBytesPerSec != 0) {
        ShowDetection(DetectPitch(), RefreshKind::Full);
    }
}

void TFormMain::RefreshLive(std::int32_t n, const SampleBlock* buffer, std::int32_t offset,
                            std::int32_t channelCount, std::int32_t bitsPerSample,
                            PaintBox& waveBox, PaintBox& spectrumBox) {
    levelOk = true;
    ClearView(waveBox);
    DrawWave(n, buffer, offset, channelCount, bitsPerSample, waveBox);
    if (!levelOk) {
        waveBox.canvas().setTextColour(colours::kRed);
        waveBox.canvas().textOut(1, 1, "音を小さくしてください。");
        return;
    }

    ClearView(spectrumBox);
    DrawSpectrum(n, buffer, offset, channelCount, bitsPerSample, spectrumBox);
    if (waveFormat.nAvgBytesPerSec != 0) {
        ShowDetection(DetectPitch(), RefreshKind::Live);
    }
}

analysis::DetectionSettings TFormMain::detectionSettings() const {
    return {threshold, cutFreq, cutBin, fftMaxFreq, frameSize, rate, waveFormat.nSamplesPerSec,
            realSound};
}

analysis::DetectOutcome TFormMain::DetectPitch() {
    return analysis::DetectPitch(spectrum, detectionSettings(), peaks, pitch, harmAmp);
}

void TFormMain::ShowDetection(analysis::DetectOutcome outcome, RefreshKind kind) {
    ResetKeyColours();
    if (ApplyDetection(outcome)) {
        LbfftValue.setCaption(std::to_string(pitch));
        LightNearestKey();
        return;
    }
    LbfftValue.setCaption("");
    if (kind == RefreshKind::Full) {
        freq.setPosition(kFreqRestingPosition);
    }
}

bool TFormMain::ApplyDetection(analysis::DetectOutcome outcome) {
    const bool levelsRenewed =
        outcome == analysis::DetectOutcome::NoPeak || outcome == analysis::DetectOutcome::Harmonics;
    if (levelsRenewed) {
        // The sliders take the levels before `freq` moves, so the harmonic
        // limit in force while they move is that of the previous base frequency.
        ShowLevels();
        if (pitch <= kHighestBaseFrequency) {
            freq.setPosition(pitch);
        }
    }
    if (outcome == analysis::DetectOutcome::Harmonics) {
        ShowHarmonicCaptions();
    }
    return outcome == analysis::DetectOutcome::PitchOnly ||
           outcome == analysis::DetectOutcome::Harmonics;
}
