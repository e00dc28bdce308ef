// Opening, appending, saving and clearing the current sound.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

#include "main/tformmain.h"
#include "synth/mix_time.h"
#include "wavfile/save_name.h"
#include "wavfile/wave_reader.h"
#include "wavfile/wave_writer.h"

namespace {

// Byte counts of the workspace are 32-bit; a sound beyond that cannot be held.
constexpr std::size_t kLargestSound = std::numeric_limits<std::int32_t>::max();

}  // namespace

void TFormMain::OpenClick() {
    if (playing || recording) {
        return;
    }
    if (const auto name = env_.dialogs.chooseOpenFile()) {
        OpenChosenFile(*name);
    }
}

void TFormMain::OpenDroppedFile(const std::string& name) {
    if (playing || recording) {
        return;
    }
    OpenChosenFile(name);
}

void TFormMain::OpenChosenFile(const std::string& name) {
    ReleaseDevices();
    if (ReadWaveFile(name)) {
        outReady = true;
        ResetView();
    } else {
        showMessage("stop", kTitle);
        ClearHandles();
        ForgetTone();
        outReady = false;
    }
}

bool TFormMain::ReadWaveFile(const std::string& name) {
    wavfile::WaveRead read = wavfile::ReadWaveFile(name, waveFormat);
    if (!read.error.empty()) {
        showMessage(read.error, "ERROR");
        return false;
    }
    if (read.samples.size() > kLargestSound) {
        showMessage("No pwavedata", "ERROR");
        return false;
    }
    try {
        pwavedata = std::make_shared<SampleBlock>(std::move(read.samples));
    } catch (const std::bad_alloc&) {
        showMessage("No pwavedata", "ERROR");
        return false;
    }
    try {
        pwaveheader = std::make_unique<audio::WaveHeader>();
    } catch (const std::bad_alloc&) {
        showMessage("No pwaveheader", "ERROR");
        pwavedata.reset();
        return false;
    }

    dataLen = static_cast<std::int32_t>(pwavedata->size());
    savedBits = waveFormat.wBitsPerSample;
    savedRate = static_cast<std::int32_t>(waveFormat.nSamplesPerSec);
    savedChannels = waveFormat.nChannels;
    bits = savedBits;
    rate = savedRate;
    channels = savedChannels;

    // The file replaces the sound altogether: a tone and the sound it had put
    // aside are both gone.
    mixActive = false;
    savedData.reset();
    try {
        mixData = std::make_shared<SampleBlock>(synth::MixBufferBytes(TBmixtime.position()));
    } catch (const std::bad_alloc&) {
        showMessage("No Memory", "ERROR");
        return false;
    }

    threshold = bits == 16 ? 10.0 : 0.1;
    ResetFrameSize();
    waveGridStep = 5;
    ResetView();
    return true;
}

void TFormMain::AddFile1Click() {
    if (playing || recording || !pwavedata) {
        return;
    }
    const auto name = env_.dialogs.chooseOpenFile();
    // The dialog runs the message loop: a recording that ends meanwhile may
    // have replaced the sound, or left none.
    if (!name || playing || recording || !pwavedata) {
        return;
    }
    if (AppendWaveFile(*name)) {
        ResetView();
        RefreshFrame();
    } else {
        showMessage("no exit file", *name);
        ClearHandles();
        ForgetTone();
        outReady = false;
    }
}

// The second file's bytes go behind the current ones in the block the current
// sound occupies, so a tone grows inside the tone buffer and the tone buffer
// stays the current sound.
bool TFormMain::AppendWaveFile(const std::string& name) {
    const wavfile::WaveAppend append =
        wavfile::AppendWaveFile(name, waveFormat, *pwavedata, static_cast<std::uint32_t>(dataLen));
    if (!append.error.empty()) {
        showMessage(append.error, "ERROR");
        return false;
    }
    if (static_cast<std::size_t>(dataLen) + append.appended > kLargestSound) {
        showMessage("No mypwavedata", "ERROR");
        return false;
    }
    dataLen += static_cast<std::int32_t>(append.appended);
    return true;
}

void TFormMain::SaveClick() {
    if (playing || recording) {
        return;
    }
    // A sound that the output device refused to play is still there to be
    // saved: with no sound server, saving is the only way to keep a recording.
    if (!outReady && !HasSampleData()) {
        showMessage("no data", "error");
        return;
    }
    const auto chosen = env_.dialogs.chooseSaveFile();
    if (!chosen) {
        return;
    }
    if (wavfile::AnySaveTargetExists(*chosen) &&
        env_.dialogs.confirmOverwrite("上書きしていいですか？ " + *chosen) != ConfirmAnswer::Yes) {
        return;
    }
    const std::string name = wavfile::WithWavExtension(*chosen);
    if (!WriteWaveFile(name, dataLen)) {
        showMessage("no save file", name);
    }
}

bool TFormMain::WriteWaveFile(const std::string& name, std::int32_t byteCount) {
    const std::span<const std::uint8_t> sound = soundBytes();
    const std::size_t length =
        std::min(sound.size(), static_cast<std::size_t>(std::max(byteCount, 0)));
    const std::string error =
        wavfile::WriteWaveFile(name, waveFormat, sound.data(), static_cast<std::uint32_t>(length));
    if (!error.empty()) {
        showMessage(error, "ERROR");
        return false;
    }
    return true;
}

void TFormMain::ForgetTone() {
    mixActive = false;
    savedData.reset();
}

void TFormMain::NewClick() {
    if (recording) {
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
    // A tone made after a failed open stands without a header; it goes too.
    if (pwaveheader || pwavedata) {
        FreeSampleBuffers();
    }
    ForgetTone();
    ClearView(PaintBoxGra);
    ClearView(PaintBoxFft);
}
