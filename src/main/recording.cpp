// The recording engine: two blocks of 0.1 s handed to the input device in
// turn, each filled block given straight back and appended to `recData`, and
// every other one shown live. `recData` is a ring: when it is full the
// recording goes on at its beginning, and a stop puts the last buffer's worth
// back in order and says that the older sound is gone.

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include "common/rounding.h"
#include "main/messages.h"
#include "main/recording_limits.h"
#include "main/tformmain.h"
#include "wavfile/wave_format.h"

namespace workspace {

namespace {

constexpr std::int32_t kRecordGridStep = 5;
constexpr double kRecordThreshold = 10.0;
constexpr int kSettleMs = 100;

// The buffer rounded down to whole blocks and never less than one: a block is
// always stored whole, and a capacity that is no whole number of blocks would
// leave a tail that no block fits into.
std::int32_t WholeBlockCapacity(std::int32_t blockSize) {
    if (blockSize <= 0) {
        return 0;
    }
    return std::max(kRecordingBufferBytes - kRecordingBufferBytes % blockSize, blockSize);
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
    StartRecording();
}

// The device is opened and started before anything of the workspace changes:
// a start that fails leaves the sound, the one a tone put aside, the tone, the
// views and the play range as they were.
void TFormMain::StartRecording() {
    if (!MayLetRecordingGo()) {
        return;
    }
    env_.wait(kSettleMs);

    const std::int32_t recordChannels = RadioGroupchan.ItemIndex() + 1;
    const wavfile::WaveFormat format =
        wavfile::BuildWaveFormat(kRecordBits, kRecordRate, recordChannels);
    // The format's byte rate leaves the channels out; they are counted here.
    const std::int32_t blockSize = common::RoundEven32(static_cast<double>(format.nAvgBytesPerSec) *
                                                       inChunkSeconds * recordChannels);

    RecButton.SetVisible(false);
    RecordingBlocks blocks;
    if (OpenInput(blockSize, format, blocks) && StartInput(blocks)) {
        TakeOverRecording(std::move(blocks), format, blockSize);
    }
    RecButton.SetVisible(true);
}

void TFormMain::TakeOverRecording(RecordingBlocks blocks, const wavfile::WaveFormat& format,
                                  std::int32_t blockSize) {
    // The tone buffer stays; what goes is the sound the tone was put aside for.
    if (mixActive) {
        pwavedata = std::move(savedData);
    }
    ReleaseDevices();
    hWaveIn = &env_.waveIn;
    pwavedata = std::move(blocks.first);
    pwaveheader = std::move(blocks.firstHeader);
    inData2 = std::move(blocks.second);
    pwaveheader2 = std::move(blocks.secondHeader);

    recBytes = 0;
    recData.reset();
    recOverran = false;

    // A stop whose second header never came back (a new start came first)
    // must not make this recording's first header look like a second one.
    stopRequested = stopSeen = false;
    inQueued = recording = realSound = inOpen = true;
    mixActive = false;
    drawToggle = true;

    RecButton.SetCaption(messages::kStopRecordCaption);
    Butfftampfilset.SetCaption(messages::kNoiseRecordingCaption);

    bits = kRecordBits;
    rate = kRecordRate;
    channels = format.nChannels;
    savedBits = bits;
    savedRate = rate;
    savedChannels = channels;

    waveGridStep = kRecordGridStep;
    ResetFrameSize();
    threshold = kRecordThreshold;
    waveFormat = format;

    recCapacity = WholeBlockCapacity(blockSize);
    dataLen = blockSize;
    // The block is a sound of its own, perhaps of other sample frames than the
    // sound before: a refresh before the recording is in place reads it from 0.
    position = 0;
    FitPlayRange();
    PlayScrollBar.SetMax(recCapacity);
}

bool TFormMain::OpenInput(std::int32_t blockSize, const wavfile::WaveFormat& format,
                          RecordingBlocks& blocks) {
    const auto bytes = static_cast<std::size_t>(std::max(blockSize, 0));
    try {
        blocks.first = std::make_shared<SampleBlock>(bytes);
        blocks.second = std::make_shared<SampleBlock>(bytes);
    } catch (const std::bad_alloc&) {
        blocks = {};
        ShowMessage(messages::kNoSoundMemory, messages::kErrorCaption);
        return false;
    }
    try {
        blocks.firstHeader = std::make_unique<audio::WaveHeader>();
        blocks.secondHeader = std::make_unique<audio::WaveHeader>();
    } catch (const std::bad_alloc&) {
        blocks = {};
        ShowMessage(messages::kNoHeaderMemory, messages::kErrorCaption);
        return false;
    }

    audio::InputDevice& device = env_.waveIn;
    if (!device.Open(DevicePcmFormat(format), *this)) {
        const std::string error = device.ErrorText();
        blocks = {};
        ShowMessage(error, messages::kErrorCaption);
        return false;
    }

    audio::WaveHeader& first = *blocks.firstHeader;
    audio::WaveHeader& second = *blocks.secondHeader;
    first = audio::WaveHeader{};
    first.data = blocks.first->data();
    first.bufferLength = static_cast<std::uint32_t>(bytes);
    second = audio::WaveHeader{};
    second.data = blocks.second->data();
    second.bufferLength = static_cast<std::uint32_t>(bytes);

    const bool firstPrepared = device.PrepareHeader(first);
    const bool secondPrepared = firstPrepared && device.PrepareHeader(second);
    const bool queued = secondPrepared && device.AddBuffer(first) && device.AddBuffer(second);
    if (queued) {
        return true;
    }

    GiveUpInput(blocks, firstPrepared, secondPrepared);
    return false;
}

bool TFormMain::StartInput(RecordingBlocks& blocks) {
    if (env_.waveIn.Start()) {
        return true;
    }
    GiveUpInput(blocks, true, true);
    return false;
}

// The device is let go before the message: the box runs the message loop, and
// the handlers it lets through must find no half-open device.
void TFormMain::GiveUpInput(RecordingBlocks& blocks, bool firstPrepared, bool secondPrepared) {
    audio::InputDevice& device = env_.waveIn;
    const std::string error = device.ErrorText();
    if (firstPrepared) {
        static_cast<void>(device.UnprepareHeader(*blocks.firstHeader));
    }
    if (secondPrepared) {
        static_cast<void>(device.UnprepareHeader(*blocks.secondHeader));
    }
    static_cast<void>(device.Close());
    blocks = {};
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
    const bool overran = UnrollRecording();
    unsavedRecording = recData;
    // A tone made since the stop stays in place: the recording waits
    // where a tone keeps the sound it was made after.
    if (mixActive) {
        savedData = std::move(recData);
        savedLen = recBytes;
        TellOverrun(overran, savedLen);
        return;
    }
    // Whatever was played since the stop plays from the block that goes now.
    if (playing) {
        stopByUser = true;
        StopPlayback();
    }
    pwavedata = std::move(recData);
    dataLen = recBytes;
    ResetView();
    position = LastFrameOffset();
    RefreshFrame();
    position = 0;
    TellOverrun(overran, dataLen);
}

bool TFormMain::UnrollRecording() {
    if (!recOverran || !recData) {
        return false;
    }
    recOverran = false;
    const auto oldest = recData->begin() + static_cast<std::ptrdiff_t>(recBytes);
    std::rotate(recData->begin(), oldest, recData->end());
    recBytes = static_cast<std::int32_t>(recData->size());
    return true;
}

void TFormMain::TellOverrun(bool overran, std::int32_t keptBytes) {
    if (!overran) {
        return;
    }
    const wavfile::WaveFormat format =
        wavfile::BuildWaveFormat(kRecordBits, kRecordRate, savedChannels);
    const double seconds = keptBytes / (static_cast<double>(format.nSamplesPerSec) *
                                        std::max<std::int32_t>(format.nBlockAlign, 1));
    ShowMessage(messages::RecordingOverranText(common::RoundEven32(seconds)), messages::kTitle);
}

void TFormMain::StoreRecordedBlock(const SampleBlock& block) {
    if (recBytes == 0 ||
        static_cast<std::uint32_t>(recBytes) >= static_cast<std::uint32_t>(recCapacity)) {
        // From here on the oldest sound is overwritten.
        recOverran = recOverran || recBytes > 0;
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
