// The playback engine: the whole rest of the sound goes to the output device
// as one block, and a 200 ms timer lets the views follow what is heard.
//
// Playback ends in one of three ways: the user's stop, the timer seeing the
// end, or the device's end notification arriving first. Every block written
// produces exactly one end notification, so the two stops the program makes
// itself set `stopByUser` to swallow it.

#include <algorithm>
#include <cstdint>
#include <string>

#include "main/messages.h"
#include "main/tformmain.h"
#include "wavfile/wave_format.h"

namespace workspace {

namespace {

// A stop lands on an even byte, so that a 16-bit sample is never cut in half.
std::int64_t ClearLowestBit(std::int64_t bytes) {
    return bytes & ~std::int64_t{1};
}

}  // namespace

audio::PcmFormat TFormMain::devicePcmFormat() const {
    return {waveFormat.nChannels, waveFormat.nSamplesPerSec, waveFormat.wBitsPerSample,
            waveFormat.nBlockAlign};
}

bool TFormMain::OpenOutput() {
    if (!env_.waveOut.open(devicePcmFormat(), *this)) {
        outReady = false;
        showMessage(env_.waveOut.errorText(), messages::kErrorCaption);
        return false;
    }
    hWaveOut = &env_.waveOut;
    outReady = true;
    return true;
}

bool TFormMain::PrepareOutputHeader(const BlockRef& buffer, std::int32_t offset,
                                    std::int32_t total) {
    // Neither the length nor the offset may reach past the bytes the block holds.
    const auto held = static_cast<std::int64_t>(buffer->size());
    const std::int64_t end = std::clamp<std::int64_t>(total, 0, held);
    const std::int64_t start = std::clamp<std::int64_t>(offset, 0, end);
    pwaveheader->data = buffer->data() + start;
    pwaveheader->bufferLength = static_cast<std::uint32_t>(end - start);
    pwaveheader->flags = 0;
    pwaveheader->loops = 0;

    if (!hWaveOut->prepareHeader(*pwaveheader)) {
        const std::string error = hWaveOut->errorText();
        CloseOutput();
        showMessage(error, messages::kWaveCaption);
        return false;
    }
    return true;
}

bool TFormMain::StartPlayback(const BlockRef& buffer, std::int32_t offset, std::int32_t total) {
    // A cleared workspace has neither a sound nor a header to play it under.
    if (!buffer || !pwaveheader) {
        return false;
    }
    if (!OpenOutput() || !PrepareOutputHeader(buffer, offset, total)) {
        return false;
    }
    Timer1.setEnabled(true);
    if (!hWaveOut->write(*pwaveheader)) {
        const std::string error = hWaveOut->errorText();
        CloseOutput();
        // Off before the box opens, so that no tick asks a closed device where it is.
        Timer1.setEnabled(false);
        showMessage(error, messages::kWaveCaption);
        return false;
    }
    playing = true;
    return true;
}

void TFormMain::StopPlayback() {
    Timer1.setEnabled(false);
    playing = false;
    PlayButton.setCaption(messages::kPlayCaption);
    if (hWaveOut != nullptr) {
        static_cast<void>(hWaveOut->pause());
        static_cast<void>(hWaveOut->reset());
        if (pwaveheader) {
            static_cast<void>(hWaveOut->unprepareHeader(*pwaveheader));
        }
        static_cast<void>(hWaveOut->close());
    }
    hWaveOut = nullptr;
}

// The device is let go whatever it answers: the handle goes either way, and
// nothing is left to mend.
void TFormMain::CloseOutput() {
    if (hWaveOut != nullptr) {
        static_cast<void>(hWaveOut->reset());
        if (pwaveheader) {
            static_cast<void>(hWaveOut->unprepareHeader(*pwaveheader));
        }
        static_cast<void>(hWaveOut->close());
    }
    hWaveOut = nullptr;
    outReady = false;
}

bool TFormMain::readPlayTime() {
    std::uint32_t bytes = 0;
    if (hWaveOut == nullptr || !hWaveOut->position(bytes)) {
        return false;
    }
    // Nothing beyond the block written can have been played.
    playTime = pwaveheader ? std::min(bytes, pwaveheader->bufferLength) : 0;
    return true;
}

void TFormMain::TogglePlay() {
    if (recording) {
        return;
    }
    if (playing) {
        if (!readPlayTime()) {
            showMessage(messages::kError, messages::kPositionCaption);
        }
        const std::int64_t reached =
            wholeSampleFrames(ClearLowestBit(std::int64_t{position} + playTime));
        position = static_cast<std::int32_t>(std::min<std::int64_t>(reached, lastFrameOffset()));
        PlayScrollBar.setPosition(position);
        stopByUser = true;
        StopPlayback();
        RefreshFrame();
        return;
    }

    realSound = true;
    if (mixActive) {
        mixActive = false;
        pwavedata = std::move(savedData);
        dataLen = savedLen;
        bits = savedBits;
        rate = savedRate;
        channels = savedChannels;
        waveFormat = wavfile::BuildWaveFormat(bits, rate, channels);
        ResetView();
        RefreshFrame();
    }
    drawToggle = true;
    PlayButton.setCaption(messages::kStopCaption);
    if (!StartPlayback(pwavedata, position, dataLen)) {
        PlayButton.setCaption(messages::kPlayCaption);
    }
}

bool TFormMain::FrameFits(std::uint32_t length, std::uint32_t offset, std::uint32_t blockAlign,
                          std::uint32_t n) {
    // Widened so that an offset near the top of the range cannot wrap round.
    return std::uint64_t{length} >= std::uint64_t{offset} + std::uint64_t{blockAlign} * n;
}

void TFormMain::PlayButtonClick() {
    TogglePlay();
}

void TFormMain::Timer1Timer() {
    if (!readPlayTime()) {
        // Disabled before the box opens, so that no tick arrives while it waits.
        Timer1.setEnabled(false);
        showMessage(messages::kError, messages::kTimeCaption);
        return;
    }
    const std::int64_t reached = std::int64_t{position} + playTime;
    const auto cur = static_cast<std::uint32_t>(wholeSampleFrames(reached));

    if (FrameFits(static_cast<std::uint32_t>(dataLen), cur,
                  static_cast<std::uint32_t>(blockAlign()),
                  static_cast<std::uint32_t>(frameSize))) {
        RefreshLive(frameSize, pwavedata.get(), static_cast<std::int32_t>(cur), channels, bits,
                    PaintBoxGra, PaintBoxFft);
        PlayScrollBar.setPosition(static_cast<std::int32_t>(cur));
    }
    // A file cut short may end in part of a sample frame, which is never reached whole.
    if (cur == static_cast<std::uint32_t>(wholeSampleFrames(dataLen))) {
        Timer1.setEnabled(false);
        stopByUser = true;
        StopPlayback();
        // A larger frame chosen during the playback may have left `position`
        // beyond the play range.
        FitPlayRange();
        const std::int32_t last = lastFrameOffset();
        RefreshLive(frameSize, pwavedata.get(), last, channels, bits, PaintBoxGra, PaintBoxFft);
        PlayScrollBar.setPosition(last - 1);
    }
}

void TFormMain::PlayScrollBarScroll(std::int32_t& thumbPosition) {
    if (playing || recording) {
        return;
    }
    if (!outReady) {
        thumbPosition = 0;
        return;
    }
    position = thumbPosition - thumbPosition % blockAlign();
    thumbPosition = position;
    PlayScrollBar.setPosition(position);
    RefreshFrame();
}

// Every stop disables the position timer itself, so a completion only has to:
// one left over from an earlier block must not blind the timer of the
// playback that runs now.
void TFormMain::outputBlockDone(audio::WaveHeader* /*header*/) {
    const HandlerScope scope(*this);
    if (closing) {
        return;
    }
    if (stopByUser) {
        stopByUser = false;
        return;
    }
    // Two stops in a row leave one completion unswallowed: it belongs to a
    // block whose playback is over and has nothing left to end.
    if (!playing) {
        return;
    }
    if (!readPlayTime()) {
        showMessage(messages::kError, messages::kPositionCaption);
    }
    // The end is judged on the byte reached before it is made even, so that a
    // sound of an odd length ends here too. A completion that arrives while a
    // later block is still short of its end is such a leftover as well; it must
    // not move the offset the timer counts from.
    const std::int64_t reached = std::int64_t{position} + playTime;
    if (reached >= dataLen) {
        StopPlayback();
        position = 0;
        PlayScrollBar.setPosition(0);
        RefreshFrame();
    }
}

void TFormMain::outputDeviceLost() {
    const HandlerScope scope(*this);
    if (!playing || closing) {
        return;
    }
    const std::string error = env_.waveOut.errorText();
    TogglePlay();
    showMessage(error, messages::kErrorCaption);
}

}  // namespace workspace
