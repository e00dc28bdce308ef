// Opening, appending, saving and clearing the current sound.

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "main/messages.h"
#include "main/tformmain.h"
#include "synth/mix_time.h"
#include "wavfile/save_name.h"
#include "wavfile/wave_reader.h"
#include "wavfile/wave_writer.h"

namespace workspace {

namespace {

// Copies `bytes` behind the first `length` bytes of `block`. The block only
// ever grows, so the tone buffer keeps the room its length slider gave it.
// Throws std::bad_alloc with the block unchanged.
void PutBehind(TFormMain::SampleBlock& block, std::size_t length,
               const std::vector<std::uint8_t>& bytes) {
    const std::size_t end = length + bytes.size();
    if (block.size() < end) {
        block.resize(end);
    }
    std::copy(bytes.begin(), bytes.end(), block.begin() + static_cast<std::ptrdiff_t>(length));
}

}  // namespace

void TFormMain::OpenClick() {
    if (playing || recording) {
        return;
    }
    if (const auto name = env_.dialogs.ChooseOpenFile()) {
        static_cast<void>(OpenChosenFile(*name));
    }
}

bool TFormMain::OpenDroppedFile(const std::string& name) {
    if (playing || recording) {
        return false;
    }
    return OpenChosenFile(name);
}

bool TFormMain::OpenChosenFile(const std::string& name) {
    if (!MayLetRecordingGo()) {
        return false;
    }
    if (!ReadWaveFile(name)) {
        ShowMessage(messages::kOpenStopped, messages::kTitle);
        return false;
    }
    outReady = true;
    ResetView();
    return true;
}

// The file is read, and everything it needs is allocated, before anything of
// the current sound is let go: a file that cannot be taken over leaves the
// workspace exactly as it was.
bool TFormMain::ReadWaveFile(const std::string& name) {
    // A short fmt chunk keeps the fields of the current format it does not reach.
    wavfile::WaveFormat format = waveFormat;
    wavfile::WaveRead read = wavfile::ReadWaveFile(name, format);
    if (read.error != wavfile::ReadError::None) {
        ShowMessage(messages::ReadErrorText(read.error), messages::kErrorCaption);
        return false;
    }
    BlockRef samples;
    try {
        samples = std::make_shared<SampleBlock>(std::move(read.samples));
    } catch (const std::bad_alloc&) {
        ShowMessage(messages::kNoSoundMemory, messages::kErrorCaption);
        return false;
    }
    std::unique_ptr<audio::WaveHeader> header;
    try {
        header = std::make_unique<audio::WaveHeader>();
    } catch (const std::bad_alloc&) {
        ShowMessage(messages::kNoHeaderMemory, messages::kErrorCaption);
        return false;
    }
    BlockRef toneBuffer;
    try {
        toneBuffer = std::make_shared<SampleBlock>(synth::MixBufferBytes(TBmixtime.Position()));
    } catch (const std::bad_alloc&) {
        ShowMessage(messages::kNoToneMemory, messages::kErrorCaption);
        return false;
    }

    ReleaseDevices();
    pwavedata = std::move(samples);
    pwaveheader = std::move(header);
    waveFormat = format;
    dataLen = static_cast<std::int32_t>(pwavedata->size());
    const std::size_t taken = pwavedata->size();
    savedBits = waveFormat.wBitsPerSample;
    savedRate = static_cast<std::int32_t>(waveFormat.nSamplesPerSec);
    savedChannels = waveFormat.nChannels;
    bits = savedBits;
    rate = savedRate;
    channels = savedChannels;

    // The file replaces the sound altogether: a tone and the sound it had put
    // aside are both gone.
    ForgetTone();
    mixData = std::move(toneBuffer);

    threshold = bits == 16 ? 10.0 : 0.1;
    ResetFrameSize();
    waveGridStep = 5;
    ResetView();
    // The view's own notice may have run the message loop meanwhile, so the
    // length told is the one taken, not whatever is current now.
    TellPartlyRead(read, taken, format);
    return true;
}

void TFormMain::TellPartlyRead(const wavfile::WaveRead& read, std::size_t bytes,
                               const wavfile::WaveFormat& format) {
    if (read.lostPart && format.nAvgBytesPerSec > 0) {
        ShowMessage(messages::PartlyReadText(static_cast<double>(bytes) / format.nAvgBytesPerSec),
                    messages::kTitle);
    }
}

void TFormMain::AddFile1Click() {
    if (playing || recording || !pwavedata) {
        return;
    }
    const auto name = env_.dialogs.ChooseOpenFile();
    // The dialog runs the message loop: a recording that ends meanwhile may
    // have replaced the sound, or left none.
    if (!name || playing || recording || !pwavedata) {
        return;
    }
    if (AppendWaveFile(*name)) {
        ResetView();
        RefreshFrame();
    } else {
        ShowMessage(messages::kNotAppended, *name);
    }
}

// The second file is read whole before its bytes go behind the current ones,
// so a failure leaves the current sound and its format as they were. The bytes
// go into the block the current sound occupies: a tone grows inside the tone
// buffer, which stays the current sound.
bool TFormMain::AppendWaveFile(const std::string& name) {
    wavfile::WaveFormat format = waveFormat;
    // Together the two sounds may not pass the largest a sound may be.
    const std::size_t room = wavfile::kLargestSound - static_cast<std::size_t>(dataLen);
    const wavfile::WaveRead read = wavfile::ReadWaveFile(name, format, room);
    if (read.error != wavfile::ReadError::None) {
        // Here the block the reader could not get is the second file's.
        ShowMessage(read.error == wavfile::ReadError::NoRoom ? messages::kNoAppendedMemory
                                                             : messages::ReadErrorText(read.error),
                    messages::kErrorCaption);
        return false;
    }
    AnnounceSoundWrite();
    try {
        PutBehind(*pwavedata, static_cast<std::size_t>(dataLen), read.samples);
    } catch (const std::bad_alloc&) {
        ShowMessage(messages::kNoAppendedMemory, messages::kErrorCaption);
        return false;
    }
    waveFormat = format;
    dataLen += static_cast<std::int32_t>(read.samples.size());
    TellPartlyRead(read, read.samples.size(), format);
    return true;
}

void TFormMain::SaveClick() {
    static_cast<void>(SaveCurrentSound());
}

bool TFormMain::SaveCurrentSound() {
    if (playing || recording) {
        return false;
    }
    // A sound that the output device refused to play is still there to be
    // saved: with no sound server, saving is the only way to keep a recording.
    if (!outReady && !HasSampleData()) {
        ShowMessage(messages::kNothingToSave, messages::kError);
        return false;
    }
    const auto name = ChooseSaveName();
    // The dialogs run the message loop, so the sound written is the one in
    // place once they are answered.
    return name && SaveSound(*name, pwavedata, SoundBytes(), waveFormat);
}

std::optional<std::string> TFormMain::ChooseSaveName() {
    const auto chosen = env_.dialogs.ChooseSaveFile();
    if (!chosen) {
        return std::nullopt;
    }
    if (wavfile::AnySaveTargetExists(*chosen) &&
        env_.dialogs.ConfirmOverwrite(std::string(messages::kConfirmOverwrite) + *chosen) !=
            ConfirmAnswer::Yes) {
        return std::nullopt;
    }
    return wavfile::WithWavExtension(*chosen);
}

bool TFormMain::SaveSound(const std::string& name, const BlockRef& source,
                          std::span<const std::uint8_t> sound, const wavfile::WaveFormat& format) {
    if (!WriteSound(name, sound, format)) {
        ShowMessage(messages::kNotSaved, name);
        return false;
    }
    if (source && source == unsavedRecording.lock()) {
        unsavedRecording.reset();
    }
    return true;
}

bool TFormMain::WriteWaveFile(const std::string& name, std::int32_t byteCount) {
    const std::span<const std::uint8_t> sound = SoundBytes();
    const std::size_t length =
        std::min(sound.size(), static_cast<std::size_t>(std::max(byteCount, 0)));
    return WriteSound(name, sound.first(length), waveFormat);
}

bool TFormMain::WriteSound(const std::string& name, std::span<const std::uint8_t> sound,
                           const wavfile::WaveFormat& format) {
    const wavfile::WriteError error = wavfile::WriteWaveFile(
        name, format, sound.data(), static_cast<std::uint32_t>(sound.size()));
    if (error != wavfile::WriteError::None) {
        ShowMessage(messages::WriteErrorText(error), messages::kErrorCaption);
        return false;
    }
    return true;
}

void TFormMain::ForgetTone() {
    mixActive = false;
    savedData.reset();
}

void TFormMain::NewClick() {
    if (recording || !MayLetRecordingGo()) {
        return;
    }
    // Clearing while a sound plays stops it first, as the play button would,
    // so that no device keeps playing a block that is gone.
    if (playing) {
        stopByUser = true;
        StopPlayback();
    }
    if (outReady) {
        CloseOutput();
    }
    if (inOpen) {
        CloseInput();
    }
    // A sound left without its header, or a header without a sound, goes too.
    if (pwaveheader || pwavedata) {
        FreeSampleBuffers();
    }
    ForgetTone();
    ClearView(PaintBoxGra);
    ClearView(PaintBoxFft);
    ClearReadOut();
}

}  // namespace workspace
