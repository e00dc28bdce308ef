// Start-up, shutdown, the frame-size control and the small operations that keep
// the play range and the buffers consistent.

#include <algorithm>
#include <new>
#include <utility>

#include "analysis/spectrum_buffers.h"
#include "common/harmonic_count.h"
#include "common/rounding.h"
#include "main/frame_sizes.h"
#include "main/messages.h"
#include "main/tformmain.h"
#include "synth/mix_time.h"
#include "synth/note_keyboard.h"
#include "wavfile/wave_format.h"

namespace workspace {

namespace {

constexpr std::int32_t kStartupSoundBytes = 22050;

std::int32_t FrameStepOf(std::int32_t size) {
    std::int32_t step = 0;
    while (step < kLargestFrameStep && FrameSizeOf(step) < size) {
        ++step;
    }
    return step;
}

}  // namespace

TFormMain::TFormMain(Environment environment) : env_(std::move(environment)) {
    for (auto& label : harmonicLabels) {
        label.SetCaption(messages::kHarmonicLabelCaption);
    }
    for (int key = 1; key <= synth::kKeyCount; ++key) {
        keyboardPanels[key].SetColour(synth::RestingKeyColour(key));
    }
    BindHandlers();
}

TFormMain::~TFormMain() {
    if (!closing) {
        Shutdown();
    }
}

void TFormMain::BindHandlers() {
    for (auto& slider : harmonicTrackBars) {
        slider.SetOnChange([this](TrackBar& sender) { TrackBar1Change(sender); });
    }
    freq.SetOnChange([this](TrackBar&) { freqChange(); });
    volume.SetOnChange([this](TrackBar&) { volumeChange(); });
    TBmixtime.SetOnChange([this](TrackBar&) { TBmixtimeChange(); });
    PlayScrollBar.SetOnScroll([this](std::int32_t& thumb) { PlayScrollBarScroll(thumb); });
    ScrollBarWaveTimes.SetOnScroll(
        [this](std::int32_t& thumb) { ScrollBarWaveTimesScroll(thumb); });
    ScrollBarFftTimes.SetOnScroll([this](std::int32_t& thumb) { ScrollBarFftTimesScroll(thumb); });
}

void TFormMain::FormCreate() {
    position = 0;
    ClearHandles();

    outReady = playing = inOpen = recording = closing = false;
    inQueued = stopRequested = stopSeen = mixActive = noiseCapture = false;

    bits = 16;
    rate = 22050;
    channels = 1;
    savedBits = 16;
    savedRate = 22050;
    savedChannels = 1;
    inChunkSeconds = 0.1;

    waveGridStep = 5;
    waveLabelStep = 10;
    fftGridStep = 100;
    fftLabelStep = 500;

    frameStep = kLargestFrameStep;
    frameSize = FrameSizeOf(frameStep);
    if (!analysis::AllocateSpectrumBuffers(spectrum, frameSize)) {
        ShowMessage(messages::kNoSpectrumMemory, messages::kErrorCaption);
    }

    threshold = 10.0;
    fftGain = ScrollBarFftTimes.Max() - ScrollBarFftTimes.Position() + 1;
    fftMaxFreq = 2000.0;
    cutFreq = 58;
    FitCutBin();
    cutX = common::RoundEven32(PaintBoxFft.Width() * 58 / fftMaxFreq);

    for (int k = 1; k <= common::kHarmonicCount; ++k) {
        harmSliders[k] = &harmonicTrackBars[k];
        harmAmp[k] = 0;
        harmPhase[k] = 0.0;
    }

    fadeLen = synth::FadeLength(rate, TBmixtime.Position());
    mixSeconds = synth::MixSeconds(TBmixtime.Position());

    waveFormat = wavfile::BuildWaveFormat(bits, rate, channels);

    DrawTimeGrid(waveFormat.nSamplesPerSec, waveGridStep, waveLabelStep, PaintBoxGra);
    DrawFrequencyGrid(PaintBoxFft);

    try {
        mixData = std::make_shared<SampleBlock>(synth::MixBufferBytes(TBmixtime.Position()));
    } catch (const std::bad_alloc&) {
        ShowMessage(messages::kNoToneMemory, messages::kErrorCaption);
        return;
    }

    freq.SetMax(2000);

    for (int key = 1; key <= synth::kKeyCount; ++key) {
        keyPanels[key] = &keyboardPanels[key];
        keyFreq[key] = synth::KeyFrequency(key);
    }
    ResetKeyColours();
    for (int k = 1; k <= common::kHarmonicCount; ++k) {
        harmLabels[k] = &harmonicLabels[k];
    }
    ShowHarmonicCaptions();

    try {
        pwavedata = std::make_shared<SampleBlock>(kStartupSoundBytes);
    } catch (const std::bad_alloc&) {
        ShowMessage(messages::kNoSoundMemory, messages::kErrorCaption);
        pwavedata.reset();
        return;
    }
    try {
        pwaveheader = std::make_unique<audio::WaveHeader>();
    } catch (const std::bad_alloc&) {
        ShowMessage(messages::kNoHeaderMemory, messages::kErrorCaption);
        pwavedata.reset();
        return;
    }

    outReady = true;
    dataLen = kStartupSoundBytes;
    std::fill(pwavedata->begin(), pwavedata->end(), std::uint8_t{0});

    ResetView();
    position = 0;
}

bool TFormMain::FormCloseQuery() {
    return closing || recording || MayLetRecordingGo();
}

void TFormMain::FormClose() {
    Shutdown();
}

void TFormMain::Exit1Click() {
    if (!FormCloseQuery()) {
        return;
    }
    Shutdown();
    quitRequested = true;
}

void TFormMain::UpDownChoicedataClick(UpDownButton button) {
    if (button == UpDownButton::btNext) {
        frameStep = std::max(frameStep - 1, 0);
    } else {
        frameStep = std::min(frameStep + 1, kLargestFrameStep);
    }
    frameSize = FrameSizeOf(frameStep);
    FitCutBin();

    FitPlayRange();
    PlayScrollBar.SetLargeChange(frameSize / 2);
    PlayScrollBar.SetSmallChange(frameSize / 10);

    FitWaveGridStep();

    if (!playing && !recording) {
        RefreshFrame();
    }
}

void TFormMain::WindowActivationChanged() {
    if (recording) {
        ToggleRecord();
    }
}

void TFormMain::WindowMoved() {
    if (recording) {
        ToggleRecord();
    }
}

void TFormMain::Shutdown() {
    closing = true;
    if (recording && inQueued) {
        ToggleRecord();
    }
    if (playing) {
        stopByUser = true;
        StopPlayback();
    }
    if (inOpen || outReady) {
        if (outReady) {
            CloseOutput();
        }
        if (inOpen) {
            CloseInput();
        }
        FreeSampleBuffers();
    }
    FreeSpectrumBuffers();
}

void TFormMain::ReleaseDevices() {
    if (!inOpen && !outReady) {
        return;
    }
    if (inOpen && !inQueued) {
        CloseInput();
    }
    if (outReady) {
        CloseOutput();
    }
    FreeSampleBuffers();
}

void TFormMain::FreeSampleBuffers() {
    pwaveheader.reset();
    pwavedata.reset();
}

void TFormMain::FreeSpectrumBuffers() {
    spectrum = analysis::SpectrumBuffers{};
}

void TFormMain::ClearHandles() {
    hWaveOut = nullptr;
    hWaveIn = nullptr;
    pwaveheader.reset();
    pwavedata.reset();
}

bool TFormMain::HasSampleData() const {
    return pwavedata && pwaveheader;
}

void TFormMain::ResetView() {
    position = 0;
    PlayScrollBar.SetPosition(0);

    // Only a frame that really falls back is told: opening a file puts its
    // sound in place twice, and a sound under the smallest frame would
    // otherwise bring the notice twice. An empty sound (a recording stopped
    // before its first block) has no frame to fall back to, and nothing is
    // wrong with it.
    const bool shorterThanFrame =
        static_cast<std::int64_t>(dataLen) - static_cast<std::int64_t>(BlockAlign()) * frameSize <
        0;
    if (dataLen > 0 && shorterThanFrame && frameSize != kSmallestFrame) {
        frameSize = kSmallestFrame;
        frameStep = 0;
        ShowMessage(messages::kShortSound, messages::kWaitCaption);
    }
    // Every new sound may bring its own rate.
    FitCutBin();
    PlayScrollBar.SetMax(LastFrameOffset());
    PlayScrollBar.SetLargeChange(frameSize / 2);
    PlayScrollBar.SetSmallChange(frameSize / 10);
    RefreshFrame();
}

void TFormMain::FitWaveGridStep() {
    const double frameMs = frameSize / static_cast<double>(waveFormat.nSamplesPerSec) * 1000;
    if (frameMs > 30) {
        waveGridStep = 5;
    } else if (frameMs > 20) {
        waveGridStep = 2;
    } else {
        waveGridStep = 1;
    }
}

void TFormMain::ConfigureAnalysis(std::int32_t size, double maxFreq) {
    realSound = true;
    frameStep = FrameStepOf(size);
    frameSize = FrameSizeOf(frameStep);
    fftMaxFreq = maxFreq;
    FitCutBin();
    FitWaveGridStep();
    FitPlayRange();
}

void TFormMain::ShowFrameAt(std::int32_t offset) {
    position = offset;
    PlayScrollBar.SetPosition(offset);
}

void TFormMain::SetHarmonicPhases(std::span<const double> phases) {
    for (int h = 1; h <= common::kHarmonicCount && static_cast<std::size_t>(h) <= phases.size();
         ++h) {
        harmPhase[h] = phases[static_cast<std::size_t>(h - 1)];
    }
}

void TFormMain::FitPlayRange() {
    const std::int32_t limit = LastFrameOffset();
    // While a sound plays, `position` is where its playback began: the timer
    // counts the bytes played from there and ends the playback when they reach
    // the end, so it must not move.
    //
    // `position` may stand beyond the thumb: a scroll while no sound is
    // present puts only the thumb back at 0.
    if (!playing && (limit < PlayScrollBar.Position() || limit < position)) {
        position = limit;
    }
    PlayScrollBar.SetMax(limit);
}

void TFormMain::ResetFrameSize() {
    fftMaxFreq = 2000.0;
    frameStep = kLargestFrameStep;
    frameSize = FrameSizeOf(frameStep);
    FitCutBin();
    freq.SetMax(common::RoundEven32(fftMaxFreq));
}

// The bin of `cutFreq` depends on the bin width, so it follows every change of
// the frame size and of the rate. A rate of 0 has no bins to speak of: the cut
// stays at bin 0.
void TFormMain::FitCutBin() {
    cutBin =
        rate > 0
            ? static_cast<std::uint32_t>(std::max(
                  common::RoundEven32(cutFreq / (rate / static_cast<double>(frameSize - 1))), 0))
            : 0;
}

std::span<const std::uint8_t> TFormMain::SoundBytes() const {
    if (!pwavedata || dataLen <= 0) {
        return {};
    }
    const std::size_t valid =
        std::min<std::size_t>(static_cast<std::size_t>(dataLen), pwavedata->size());
    return {pwavedata->data(), valid};
}

std::int32_t TFormMain::BlockAlign() const {
    return waveFormat.nBlockAlign == 0 ? 1 : waveFormat.nBlockAlign;
}

std::int64_t TFormMain::WholeSampleFrames(std::int64_t bytes) const {
    return bytes - bytes % BlockAlign();
}

// A sound shorter than one frame has no full frame at all; its only frame
// starts at 0 and is drawn as far as it goes. A file cut short may end in part
// of a sample frame, which no frame takes.
std::int32_t TFormMain::LastFrameOffset() const {
    const std::int64_t limit =
        WholeSampleFrames(dataLen) - static_cast<std::int64_t>(BlockAlign()) * frameSize;
    return static_cast<std::int32_t>(std::max<std::int64_t>(limit, 0));
}

void TFormMain::ShowMessage(std::string_view text, std::string_view caption) {
    env_.dialogs.ShowMessage(std::string(text), std::string(caption));
}

}  // namespace workspace
