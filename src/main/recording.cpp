// The recording engine: two blocks of 0.1 s handed to the input device in
// turn, each filled block given straight back and appended to `recData`, and
// every other one shown live. When `recData` is full the recording starts
// over at its beginning, so only the bytes since the last wrap become the sound.

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>

#include "common/rounding.h"
#include "main/messages.h"
#include "main/tformmain.h"
#include "wavfile/wave_format.h"

namespace workspace {

namespace {

constexpr std::int32_t kRecordBits = 16;
constexpr std::int32_t kRecordRate = kSoundRate;
constexpr std::int64_t kCapacitySecondsPerHz = 180;
constexpr std::int32_t kRecordGridStep = 5;
constexpr double kRecordThreshold = kFirstThreshold;
constexpr int kSettleMs = 100;

// 180 bytes per hertz of the sound in place before, rounded down to whole
// blocks and never less than one: a block is always stored whole, and a rate
// that is not a multiple of 49 (8000 Hz, say) would otherwise leave a tail
// that no block fits into.
std::int32_t WholeBlockCapacity(std::int32_t soundRate, std::int32_t blockSize) {
    if (blockSize <= 0) {
        return 0;
    }
    const std::int64_t bytes =
        std::clamp<std::int64_t>(soundRate * kCapacitySecondsPerHz, 0, INT32_MAX);
    return static_cast<std::int32_t>(std::max<std::int64_t>(bytes - bytes % blockSize, blockSize));
}

}  // namespace

void TFormMain::RecButtonClick() {
    ToggleRecord();
}

void TFormMain::ToggleRecord() {
    if (playing) {
        return;
    }
    if (recording) {
        recording = false;
        stopRequested = true;
        if (hWaveIn != nullptr) {
            static_cast<void>(hWaveIn->Reset());
        }
        CloseInput();
        outReady = true;
        // Scrolling is open again before the recording is in place; until then
        // the range is that of the block in `pwavedata`, not of `recData`.
        FitPlayRange();
        Butfftampfilset.SetCaption(messages::kNoiseIdleCaption);
        return;
    }

    env_.wait(kSettleMs);
    // The tone buffer stays; what goes is the sound the tone was put aside for.
    if (mixActive) {
        pwavedata = std::move(savedData);
    }
    ReleaseDevices();

    const std::int32_t soundRate = rate;
    recBytes = 0;
    recData.reset();

    // A stop whose second header never came back (a new start came first)
    // must not make this recording's first header look like a second one.
    stopRequested = stopSeen = false;
    inQueued = recording = realSound = inOpen = true;
    mixActive = false;
    drawToggle = true;

    RecButton.SetCaption(messages::kStopRecordCaption);
    Butfftampfilset.SetCaption(messages::kNoiseRecordingCaption);
    RecButton.SetVisible(false);

    bits = kRecordBits;
    rate = kRecordRate;
    channels = RadioGroupchan.ItemIndex() + 1;
    savedBits = bits;
    savedRate = rate;
    savedChannels = channels;

    waveGridStep = kRecordGridStep;
    ResetFrameSize();
    threshold = kRecordThreshold;
    waveFormat = wavfile::BuildWaveFormat(bits, rate, channels);

    // The format's byte rate leaves the channels out; they are counted here.
    const std::int32_t blockSize = common::RoundEven32(
        static_cast<double>(waveFormat.nAvgBytesPerSec) * inChunkSeconds * channels);
    recCapacity = WholeBlockCapacity(soundRate, blockSize);
    dataLen = blockSize;
    // The block is a sound of its own, perhaps of other sample frames than the
    // sound before: a refresh before the recording is in place reads it from 0.
    position = 0;
    FitPlayRange();
    PlayScrollBar.SetMax(recCapacity);

    if (OpenInput(blockSize) && StartInput()) {
        RecButton.SetVisible(true);
    } else {
        AbandonRecordingStart();
    }
    Announce(Notice::SoundChanged);
    Announce(Notice::SettingsChanged);
}

void TFormMain::AbandonRecordingStart() {
    // A stop asked for while the failure's message was open has no device
    // left to hand anything back.
    recording = inOpen = inQueued = stopRequested = stopSeen = false;
    FreeSecondBlock();
    // The header stays, so that a tone can still be played under it.
    pwavedata.reset();
    dataLen = 0;
    position = 0;
    PlayScrollBar.SetPosition(0);
    FitPlayRange();
    RecButton.SetCaption(messages::kRecordCaption);
    RecButton.SetVisible(true);
    Butfftampfilset.SetCaption(messages::kNoiseIdleCaption);
    ClearView(PaintBoxGra);
    ClearView(PaintBoxFft);
    ClearReadOut();
    Announce(Notice::SoundChanged);
}

bool TFormMain::OpenInput(std::int32_t blockSize) {
    const auto bytes = static_cast<std::size_t>(std::max(blockSize, 0));
    try {
        pwavedata = std::make_shared<SampleBlock>(bytes);
        inData2 = std::make_shared<SampleBlock>(bytes);
    } catch (const std::bad_alloc&) {
        ShowMessage(messages::kNoSoundMemory, messages::kErrorCaption);
        pwavedata.reset();
        inData2.reset();
        return false;
    }
    try {
        pwaveheader = std::make_unique<audio::WaveHeader>();
        pwaveheader2 = std::make_unique<audio::WaveHeader>();
    } catch (const std::bad_alloc&) {
        ShowMessage(messages::kNoHeaderMemory, messages::kErrorCaption);
        pwavedata.reset();
        inData2.reset();
        return false;
    }

    if (!env_.waveIn.Open(DevicePcmFormat(), *this)) {
        const std::string error = env_.waveIn.ErrorText();
        FreeSecondBlock();
        ShowMessage(error, messages::kErrorCaption);
        return false;
    }
    hWaveIn = &env_.waveIn;

    *pwaveheader = audio::WaveHeader{};
    pwaveheader->data = pwavedata->data();
    pwaveheader->bufferLength = static_cast<std::uint32_t>(bytes);
    *pwaveheader2 = audio::WaveHeader{};
    pwaveheader2->data = inData2->data();
    pwaveheader2->bufferLength = static_cast<std::uint32_t>(bytes);

    const bool firstPrepared = hWaveIn->PrepareHeader(*pwaveheader);
    const bool secondPrepared = firstPrepared && hWaveIn->PrepareHeader(*pwaveheader2);
    const bool queued =
        secondPrepared && hWaveIn->AddBuffer(*pwaveheader) && hWaveIn->AddBuffer(*pwaveheader2);
    if (queued) {
        return true;
    }

    GiveUpInput(firstPrepared, secondPrepared);
    return false;
}

bool TFormMain::StartInput() {
    if (hWaveIn->Start()) {
        return true;
    }
    GiveUpInput(true, true);
    return false;
}

// The device is let go before the message: the box runs the message loop, and
// the handlers it lets through must find no half-open device.
void TFormMain::GiveUpInput(bool firstPrepared, bool secondPrepared) {
    const std::string error = hWaveIn->ErrorText();
    if (firstPrepared) {
        static_cast<void>(hWaveIn->UnprepareHeader(*pwaveheader));
    }
    if (secondPrepared) {
        static_cast<void>(hWaveIn->UnprepareHeader(*pwaveheader2));
    }
    FreeSecondBlock();
    static_cast<void>(hWaveIn->Close());
    hWaveIn = nullptr;
    ShowMessage(error, messages::kErrorCaption);
}

// The device is let go whatever it answers: the handle goes either way, and
// nothing is left to mend.
void TFormMain::CloseInput() {
    if (hWaveIn != nullptr && pwaveheader) {
        static_cast<void>(hWaveIn->UnprepareHeader(*pwaveheader));
    }
    if (stopRequested) {
        if (hWaveIn != nullptr && pwaveheader2) {
            static_cast<void>(hWaveIn->UnprepareHeader(*pwaveheader2));
        }
        FreeSecondBlock();
        inQueued = false;
    }
    if (hWaveIn != nullptr) {
        static_cast<void>(hWaveIn->Close());
    }
    hWaveIn = nullptr;
    inOpen = false;
}

void TFormMain::FreeSecondBlock() {
    inData2.reset();
    pwaveheader2.reset();
}

const TFormMain::SampleBlock* TFormMain::RecordingBlockOf(const audio::WaveHeader* header) const {
    if (header == nullptr) {
        return nullptr;
    }
    if (header == pwaveheader.get()) {
        return pwavedata.get();
    }
    if (header == pwaveheader2.get()) {
        return inData2.get();
    }
    return nullptr;
}

void TFormMain::InputBlockFilled(audio::WaveHeader* header) {
    const HandlerScope scope(*this);
    // The window is going: what the stop in Shutdown hands back must not
    // bring a sound, a view or a message back to life.
    if (closing) {
        return;
    }
    if (stopRequested) {
        HeaderBackAfterStop();
        return;
    }

    const SampleBlock* block = RecordingBlockOf(header);
    if (!inQueued || hWaveIn == nullptr || block == nullptr) {
        return;
    }
    const bool requeued = hWaveIn->AddBuffer(*header);

    if (drawToggle) {
        RefreshLive(frameSize, block, 0, waveFormat.nChannels, waveFormat.wBitsPerSample,
                    PaintBoxGra, PaintBoxFft);
        drawToggle = false;
    } else {
        drawToggle = true;
    }
    StoreRecordedBlock(*block);
    // A message about the recording's memory runs the message loop, in which
    // the recording may have been stopped already.
    // A header the device holds already (one handed back late by an earlier
    // stop) is refused without anything being lost.
    if (!requeued && hWaveIn != nullptr && !hWaveIn->IsQueued(*header)) {
        StopOnRefusedBlock();
    }
}

void TFormMain::HeaderBackAfterStop() {
    // The headers handed back after the stop are gone already; only the order
    // of their arrival matters.
    if (stopSeen) {
        stopSeen = false;
        stopRequested = false;
        return;
    }
    if (hWaveIn != nullptr) {
        static_cast<void>(hWaveIn->Stop());
        static_cast<void>(hWaveIn->Close());
        hWaveIn = nullptr;
    }
    RecButton.SetVisible(true);
    recording = false;
    RecButton.SetCaption(messages::kRecordCaption);
    stopSeen = true;
    unsavedRecording = recData;
    // A tone made since the stop stays in place: the recording waits
    // where a tone keeps the sound it was made after.
    if (mixActive) {
        savedData = std::move(recData);
        savedLen = recBytes;
        return;
    }
    // Whatever was played since the stop plays from the block that goes now.
    if (playing) {
        stopByUser = true;
        StopPlayback();
    }
    pwavedata = std::move(recData);
    dataLen = recBytes;
    Announce(Notice::SoundChanged);
    ResetView();
    position = LastFrameOffset();
    RefreshFrame();
    position = 0;
}

void TFormMain::StoreRecordedBlock(const SampleBlock& block) {
    if (recBytes == 0 ||
        static_cast<std::uint32_t>(recBytes) >= static_cast<std::uint32_t>(recCapacity)) {
        recBytes = 0;
        try {
            const auto capacity = static_cast<std::size_t>(recCapacity);
            if (recData) {
                recData->resize(capacity);
            } else {
                recData = std::make_shared<SampleBlock>(capacity);
            }
        } catch (const std::bad_alloc&) {
            ShowMessage(messages::kNoRecordingMemory, messages::kErrorCaption);
            return;
        }
    }
    // The capacity is whole blocks, so a block always fits; the bound keeps
    // the copy inside `recData` whatever the capacity.
    const auto at = static_cast<std::size_t>(recBytes);
    const std::size_t count = std::min(block.size(), recData->size() - at);
    std::copy_n(block.begin(), count, recData->begin() + static_cast<std::ptrdiff_t>(at));
    recBytes += static_cast<std::int32_t>(count);
    PlayScrollBar.SetPosition(recBytes);
    Announce(Notice::FrameShown);
}

void TFormMain::StopOnRefusedBlock() {
    const std::string error = hWaveIn->ErrorText();
    ToggleRecord();
    // The refused header is back already: it counts as the first of the two
    // the stop waits for.
    HeaderBackAfterStop();
    ShowMessage(error, messages::kErrorCaption);
}

void TFormMain::InputDeviceLost() {
    const HandlerScope scope(*this);
    if (!recording || closing) {
        return;
    }
    const std::string error = env_.waveIn.ErrorText();
    ToggleRecord();
    ShowMessage(error, messages::kErrorCaption);
}

}  // namespace workspace
