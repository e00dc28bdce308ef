// The tone synthesizer: the mixer's harmonics become the current sound, which
// is shown, analysed and played; the tone length slider sizes the tone buffer.

#include <algorithm>
#include <new>
#include <string>

#include "analysis/harmonic_phases.h"
#include "common/rounding.h"
#include "main/messages.h"
#include "main/tformmain.h"
#include "synth/mix_time.h"
#include "synth/tone_synthesis.h"
#include "wavfile/wave_format.h"

namespace workspace {

namespace {

// Every tone is 16-bit mono at the workspace's own rate.
constexpr std::int32_t kToneBits = 16;
constexpr std::int32_t kToneRate = kSoundRate;
constexpr std::int32_t kToneChannels = 1;
constexpr std::int32_t kToneGridStep = 5;

}  // namespace

void TFormMain::TransmitClick() {
    // The phases only change harmPhase, so they are taken even when the
    // synthesis that follows is refused.
    if (realSound) {
        analysis::ComputeHarmonicPhases(peaks, harmPhase);
    }
    SynthesizeAndPlay();
}

void TFormMain::SynthesizeAndPlay() {
    // Without a tone buffer (start-up ran out of memory) there is nothing to synthesise into.
    if (playing || recording || !mixData) {
        return;
    }
    PlayButton.SetCaption(messages::kStopCaption);

    bits = kToneBits;
    rate = kToneRate;
    waveGridStep = kToneGridStep;
    channels = kToneChannels;
    ResetFrameSize();

    // Only the first tone puts the real sound aside; later tones replace each other.
    if (!mixActive) {
        savedLen = dataLen;
        savedData = pwavedata;
    }
    // After a failed resize the slider asks for more than the block holds; the
    // tone then ends with the last whole sample the block has room for.
    const std::int32_t length =
        std::min(synth::MixBufferBytes(TBmixtime.Position()),
                 static_cast<std::int32_t>(mixData->size()) & ~std::int32_t{1});
    PutSound({mixData, length, wavfile::BuildWaveFormat(bits, rate, channels), false, true,
              outReady, false});

    SynthesizeTone(dataLen, kToneRate);
    ResetView();
    // As after a failed start of the play button, the button offers to play again.
    if (!StartPlayback(pwavedata, position, dataLen)) {
        PlayButton.SetCaption(messages::kPlayCaption);
    }
}

void TFormMain::SynthesizeTone(std::int32_t byteCount, std::int32_t sampleRate) {
    if (!pwavedata) {
        return;
    }
    AnnounceSoundWrite();
    const synth::ToneRecipe recipe{static_cast<double>(freq.Position()), ComputeHarmLimit(),
                                   harmAmp, harmPhase, fadeLen};
    const std::int32_t finalVolume =
        synth::SynthesizeTone(*pwavedata, byteCount, sampleRate, recipe, volume.Position());
    // A clip lowers the loudness for good; the change handler refreshes Lbamp,
    // and the caption is set once more in case the slider did not move.
    if (finalVolume != volume.Position()) {
        volume.SetPosition(finalVolume);
        Lbamp.SetCaption(std::to_string(volume.Position()));
    }
}

void TFormMain::TBmixtimeChange() {
    if (playing || recording) {
        // The nested change event this raises lands here again and changes nothing.
        TBmixtime.SetPosition(common::RoundEven32(mixSeconds * 10));
        return;
    }
    const std::int32_t mixPosition = TBmixtime.Position();
    LBmixtime.SetCaption(synth::MixTimeCaption(mixPosition));

    const auto bytes = static_cast<std::size_t>(synth::MixBufferBytes(mixPosition));
    const bool toneIsCurrent = mixData && pwavedata == mixData;
    AnnounceSoundWrite();
    try {
        if (mixData) {
            // The block is resized in place, so a current tone keeps designating it.
            mixData->resize(bytes);
        } else {
            mixData = std::make_shared<SampleBlock>(bytes);
        }
    } catch (const std::bad_alloc&) {
        ShowMessage(messages::kNoToneMemory, messages::kErrorCaption);
        return;
    }
    if (toneIsCurrent && static_cast<std::size_t>(dataLen) > bytes) {
        // A shortened tone ends with its block; the frame on show must still exist.
        SoundState shorter = SoundNow();
        shorter.length = static_cast<std::int32_t>(bytes);
        PutSound(std::move(shorter));
        const std::int32_t shownPosition = position;
        FitPlayRange();
        if (position != shownPosition) {
            RefreshFrame();
        }
    }

    mixSeconds = synth::MixSeconds(mixPosition);
    fadeLen = synth::FadeLength(rate, mixPosition);
}

}  // namespace workspace
