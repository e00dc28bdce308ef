// The note keyboard: a key click (or a letter of the PC keyboard) plays its
// note with the mixer's harmonics, and the detected pitch lights the keys.

#include <string>

#include "main/tformmain.h"
#include "synth/note_keyboard.h"
#include "synth/pc_keyboard.h"

namespace workspace {

namespace {

constexpr std::int32_t kSliderTop = 0;
constexpr std::int32_t kFullLevel = 100;

}  // namespace

// A note always sounds: with harmonic 1 silent the tone would lack its fundamental.
void TFormMain::RaiseHarmonicOne() {
    TrackBar& first = *harmSliders[1];
    // The slider's change handler keeps it down if harmonic 1 lies above the
    // limit; the level is raised all the same.
    first.SetPosition(kSliderTop);
    first.SetSelStart(first.Position());
    harmAmp[1] = kFullLevel;
}

void TFormMain::Panel1Click(Panel& sender) {
    if (harmAmp[1] == 0) {
        RaiseHarmonicOne();
    }
    for (int key = 1; key <= synth::kKeyCount; ++key) {
        if (keyPanels[key] == &sender) {
            PlayNote(keyFreq[key]);
            return;
        }
    }
}

// Everything before the synthesis takes effect even while a sound plays or
// records, when the synthesis itself is refused.
void TFormMain::PlayNote(std::int32_t note) {
    MarkSoundReal(false);
    freq.SetPosition(note);
    LbfftValue.SetCaption(std::to_string(note));
    ShowHarmonicCaptions();
    if (harmAmp[1] == 0) {
        RaiseHarmonicOne();
    }
    SynthesizeAndPlay();
}

void TFormMain::ResetKeyColours() {
    for (int key = 1; key <= synth::kKeyCount; ++key) {
        // The panels are bound late in start-up; an early start-up failure leaves them unbound.
        if (Panel* panel = keyPanels[key]) {
            panel->SetColour(synth::RestingKeyColour(key));
        }
    }
}

void TFormMain::LightNearestKey() {
    for (const synth::KeyPaint& paint : synth::NearestKeyPaints(pitch)) {
        if (Panel* panel = keyPanels[paint.key]) {
            panel->SetColour(paint.colour);
        }
    }
}

void TFormMain::FormKeyPress(char32_t key) {
    if (const auto note = synth::NoteForCharacter(key)) {
        PlayNote(*note);
    }
}

}  // namespace workspace
