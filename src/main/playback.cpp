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

audio::PcmFormat TFormMain::DevicePcmFormat() const {
    return DevicePcmFormat(waveFormat);
}

audio::PcmFormat TFormMain::DevicePcmFormat(const wavfile::WaveFormat& format) {
    return {format.nChannels, format.nSamplesPerSec, format.wBitsPerSample, format.nBlockAlign};
}

bool TFormMain::OpenOutput() {
    if (!env_.waveOut.Open(DevicePcmFormat(), *this)) {
        outReady = false;
        ShowMessage(env_.waveOut.ErrorText(), messages::kErrorCaption);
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

    if (!hWaveOut->PrepareHeader(*pwaveheader)) {
        const std::string error = hWaveOut->ErrorText();
        CloseOutput();
        ShowMessage(error, messages::kWaveCaption);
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
    Timer1.SetEnabled(true);
    if (!hWaveOut->Write(*pwaveheader)) {
        const std::string error = hWaveOut->ErrorText();
        CloseOutput();
        // Off before the box opens, so that no tick asks a closed device where it is.
        Timer1.SetEnabled(false);
        ShowMessage(error, messages::kWaveCaption);
        return false;
    }
    playing = true;
    return true;
}

void TFormMain::StopPlayback() {
    Timer1.SetEnabled(false);
    playing = false;
    PlayButton.SetCaption(messages::kPlayCaption);
    if (hWaveOut != nullptr) {
        static_cast<void>(hWaveOut->Pause());
        static_cast<void>(hWaveOut->Reset());
        if (pwaveheader) {
            static_cast<void>(hWaveOut->UnprepareHeader(*pwaveheader));
        }
        static_cast<void>(hWaveOut->Close());
    }
    hWaveOut = nullptr;
}

// The device is let go whatever it answers: the handle goes either way, and
// nothing is left to mend.
void TFormMain::CloseOutput() {
    if (hWaveOut != nullptr) {
        static_cast<void>(hWaveOut->Reset());
        if (pwaveheader) {
            static_cast<void>(hWaveOut->UnprepareHeader(*pwaveheader));
        }
        static_cast<void>(hWaveOut->Close());
    }
    hWaveOut = nullptr;
    outReady = false;
}

bool TFormMain::ReadPlayTime() {
    std::uint32_t bytes = 0;
    if (hWaveOut == nullptr || !hWaveOut->Position(bytes)) {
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
        if (!ReadPlayTime()) {
            ShowMessage(messages::kError, messages::kPositionCaption);
        }
        const std::int64_t reached =
            WholeSampleFrames(ClearLowestBit(std::int64_t{position} + playTime));
        position = static_cast<std::int32_t>(std::min<std::int64_t>(reached, LastFrameOffset()));
        PlayScrollBar.SetPosition(position);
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
    PlayButton.SetCaption(messages::kStopCaption);
    if (!StartPlayback(pwavedata, position, dataLen)) {
        PlayButton.SetCaption(messages::kPlayCaption);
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
    if (!ReadPlayTime()) {
        // Disabled before the box opens, so that no tick arrives while it waits.
        Timer1.SetEnabled(false);
        ShowMessage(messages::kError, messages::kTimeCaption);
        return;
    }
    const std::int64_t reached = std::int64_t{position} + playTime;
    const auto cur = static_cast<std::uint32_t>(WholeSampleFrames(reached));

    if (FrameFits(static_cast<std::uint32_t>(dataLen), cur,
                  static_cast<std::uint32_t>(BlockAlign()),
                  static_cast<std::uint32_t>(frameSize))) {
        RefreshLive(frameSize, pwavedata.get(), static_cast<std::int32_t>(cur), channels, bits,
                    PaintBoxGra, PaintBoxFft);
        PlayScrollBar.SetPosition(static_cast<std::int32_t>(cur));
    }
    // A file cut short may end in part of a sample frame, which is never reached whole.
    if (cur == static_cast<std::uint32_t>(WholeSampleFrames(dataLen))) {
        Timer1.SetEnabled(false);
        stopByUser = true;
        StopPlayback();
        // A larger frame chosen during the playback may have left `position`
        // beyond the play range.
        FitPlayRange();
        const std::int32_t last = LastFrameOffset();
        RefreshLive(frameSize, pwavedata.get(), last, channels, bits, PaintBoxGra, PaintBoxFft);
        PlayScrollBar.SetPosition(last - 1);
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
    position = static_cast<std::int32_t>(WholeSampleFrames(thumbPosition));
    thumbPosition = position;
    PlayScrollBar.SetPosition(position);
    RefreshFrame();
}

// Every stop disables the position timer itself, so a completion only has to:
// one left over from an earlier block must not blind the timer of the
// playback that runs now.
void TFormMain::OutputBlockDone(audio::WaveHeader* /*header*/) {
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
    if (!ReadPlayTime()) {
        ShowMessage(messages::kError, messages::kPositionCaption);
    }
    // The end is judged on the byte reached before it is made even, so that a
    // sound of an odd length ends here too. A completion that arrives while a
    // later block is still short of its end is such a leftover as well; it must
    // not move the offset the timer counts from.
    const std::int64_t reached = std::int64_t{position} + playTime;
    if (reached >= dataLen) {
        StopPlayback();
        position = 0;
        PlayScrollBar.SetPosition(0);
        RefreshFrame();
    }
}

void TFormMain::OutputDeviceLost() {
    const HandlerScope scope(*this);
    if (!playing || closing) {
        return;
    }
    const std::string error = env_.waveOut.ErrorText();
    TogglePlay();
    ShowMessage(error, messages::kErrorCaption);
}

}  // namespace workspace
