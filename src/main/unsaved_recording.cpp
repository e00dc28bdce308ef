// The last recording is never let go unasked: closing, clearing, opening a
// file and a new recording all ask first whether to save it, as long as no
// save wrote it, whether it is the current sound or put aside behind a tone.

#include <algorithm>
#include <string>

#include "main/messages.h"
#include "main/tformmain.h"
#include "wavfile/wave_format.h"

namespace workspace {

bool TFormMain::MayLetRecordingGo() {
    const BlockRef take = unsavedRecording.lock();
    const auto putAside = [&] { return take && mixActive && take == savedData; };
    if (!take || (take != pwavedata && !putAside())) {
        return true;
    }
    switch (env_.dialogs.ConfirmSaveRecording(std::string(messages::kConfirmSaveRecording))) {
        case ConfirmAnswer::Yes:
            // The question runs the message loop: where the recording is now
            // decides how it is saved.
            if (putAside()) {
                return SavePutAsideRecording();
            }
            // The save refuses while the recording plays; what follows the
            // question would stop it anyway.
            if (playing) {
                TogglePlay();
            }
            return SaveCurrentSound();
        case ConfirmAnswer::No:
            return true;
        case ConfirmAnswer::Cancel:
            return false;
    }
    return false;
}

bool TFormMain::SavePutAsideRecording() {
    // Held here, so that whatever the dialogs let through meanwhile, the
    // recording asked about is the one written.
    const BlockRef take = savedData;
    if (!take) {
        return false;
    }
    const auto length = static_cast<std::size_t>(std::max(savedLen, 0));
    const wavfile::WaveFormat format =
        wavfile::BuildWaveFormat(savedBits, savedRate, savedChannels);
    const auto name = ChooseSaveName();
    if (!name) {
        return false;
    }
    const std::span<const std::uint8_t> sound(take->data(), std::min(length, take->size()));
    return SaveSound(*name, take, sound, format);
}

}  // namespace workspace
