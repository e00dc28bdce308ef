// The one way the current sound changes: its block, valid bytes and format
// and what the workspace knows about it are written together, and the
// observers hear of it.

#include <utility>

#include "main/tformmain.h"

namespace workspace {

TFormMain::SoundState TFormMain::SoundNow() const {
    return {pwavedata, dataLen, waveFormat, realSound, mixActive, outReady, false};
}

void TFormMain::PutSound(SoundState state) {
    const bool changed =
        state.block != pwavedata || state.length != dataLen || state.format != waveFormat;
    pwavedata = std::move(state.block);
    dataLen = state.length;
    waveFormat = state.format;
    realSound = state.real;
    mixActive = state.tone;
    if (!mixActive) {
        savedData.reset();
    }
    outReady = state.playable;
    if (state.unsavedTake) {
        unsavedRecording = pwavedata;
    }
    if (changed) {
        Announce(Notice::SoundChanged);
    }
}

void TFormMain::DropSound() {
    pwaveheader.reset();
    SoundState gone = SoundNow();
    gone.block = nullptr;
    PutSound(std::move(gone));
}

void TFormMain::ForgetTone() {
    SoundState withoutTone = SoundNow();
    withoutTone.tone = false;
    PutSound(std::move(withoutTone));
}

void TFormMain::MarkSoundReal(bool real) {
    SoundState marked = SoundNow();
    marked.real = real;
    PutSound(std::move(marked));
}

void TFormMain::MarkSoundPlayable() {
    SoundState playable = SoundNow();
    playable.playable = true;
    PutSound(std::move(playable));
}

}  // namespace workspace
