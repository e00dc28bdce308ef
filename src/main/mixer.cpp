// The harmonic mixer: twenty level sliders kept below half the sample rate,
// their frequency captions, the base-frequency and loudness sliders, and the
// reset button.

#include <string>

#include "common/harmonic_count.h"
#include "main/tformmain.h"
#include "synth/harm_limit.h"

namespace workspace {

namespace {

// The sliders are vertical with 0 at the top: a level is shown as 100 minus it,
// and the selection band from the thumb down to the bottom end shows its size.
constexpr std::int32_t kSliderBottom = 100;

}  // namespace

std::int32_t TFormMain::ComputeHarmLimit() const {
    return synth::ComputeHarmLimit(waveFormat.nSamplesPerSec, freq.Position());
}

void TFormMain::ShowLevels() {
    for (int k = 1; k <= common::kHarmonicCount; ++k) {
        TrackBar& slider = *harmSliders[k];
        // May run TrackBar1Change, which drops a level above the limit.
        slider.SetPosition(kSliderBottom - harmAmp[k]);
        slider.SetSelStart(slider.Position());
    }
}

void TFormMain::ShowHarmonicCaptions() {
    for (int k = 1; k <= common::kHarmonicCount; ++k) {
        // The labels are bound late in start-up; an early start-up failure leaves them unbound.
        if (Label* label = harmLabels[k]) {
            label->SetCaption(std::to_string(k * freq.Position()));
        }
    }
}

void TFormMain::TrackBar1Change(TrackBar& sender) {
    int k = 1;
    while (k <= common::kHarmonicCount && harmSliders[k] != &sender) {
        ++k;
    }
    if (k > common::kHarmonicCount) {
        return;
    }
    if (k > ComputeHarmLimit()) {
        // Springing back raises this handler once more for the same slider; that
        // nested run lands here again and finds nothing left to change.
        sender.SetPosition(kSliderBottom);
        sender.SetSelStart(kSliderBottom);
        harmAmp[k] = 0;
        return;
    }
    sender.SetSelStart(sender.Position());
    harmAmp[k] = kSliderBottom - sender.Position();
}

void TFormMain::resetClick() {
    for (int k = 1; k <= common::kHarmonicCount; ++k) {
        harmAmp[k] = 0;
        harmPhase[k] = 0.0;
    }
    ShowLevels();
}

void TFormMain::freqChange() {
    if (playing || recording) {
        return;
    }
    ShowHarmonicCaptions();
}

void TFormMain::volumeChange() {
    Lbamp.SetCaption(std::to_string(volume.Position()));
}

}  // namespace workspace
