/*
 * Plays one block at a time without counting anything as it goes: position and end are worked out
 * from the start time and the byte rate when needed. Write() starts a block, a clock tick at or
 * past its end posts the completion, and Reset() or Close() lets go of it. A finished block stays
 * in playing_ with donePosted_ set, so Position() reports its full length until then or until the
 * next Write().
 */
#include "audio/simulated_output_device.h"

#include "audio/device_messages.h"

namespace audio {

SimulatedOutputDevice::SimulatedOutputDevice(SimulatedClock& clock, CompletionQueue& completions)
    : clock_(clock), completions_(completions) {
    // The clock is used again in the destructor, so it must outlive this device.
    clock_.AddObserver(*this);
}

SimulatedOutputDevice::~SimulatedOutputDevice() {
    clock_.RemoveObserver(*this);
}

bool SimulatedOutputDevice::Open(const PcmFormat& format, DeviceListener& listener) {
    return core_.Open(format, listener);
}

bool SimulatedOutputDevice::PrepareHeader(WaveHeader& header) {
    return !core_.InjectedFailure(DeviceOperation::Prepare) && core_.Handle().Prepare(header);
}

bool SimulatedOutputDevice::UnprepareHeader(WaveHeader& header) {
    if (core_.InjectedFailure(DeviceOperation::Unprepare)) {
        return false;
    }
    // A block whose completion is posted no longer counts as held, even though playing_ still
    // points at it.
    return core_.Handle().Unprepare(header, &header == playing_ && !donePosted_);
}

bool SimulatedOutputDevice::Write(WaveHeader& header) {
    if (core_.InjectedFailure(DeviceOperation::Write) || !core_.Handle().RequireHandOver(header)) {
        return false;
    }
    if (IsPlaying()) {
        return core_.Handle().Fail(messages::kStillPlaying);
    }
    written_.emplace_back(header.data, header.data + header.bufferLength);
    playing_ = &header;
    startedAtMs_ = clock_.NowMs();
    paused_ = false;
    donePosted_ = false;
    // An empty block ends where it starts, so its completion is posted without waiting for a clock
    // tick.
    if (header.bufferLength == 0) {
        PostDone(startedAtMs_);
    }
    return true;
}

bool SimulatedOutputDevice::Position(std::uint32_t& bytesPlayed) {
    if (core_.InjectedFailure(DeviceOperation::Position) || !core_.Handle().RequireOpen()) {
        return false;
    }
    bytesPlayed = this->BytesPlayed();
    return true;
}

bool SimulatedOutputDevice::Pause() {
    if (!core_.Handle().RequireOpen()) {
        return false;
    }
    // A repeated pause keeps the elapsed time of the first one.
    if (IsPlaying() && !paused_) {
        elapsedAtPauseMs_ = ElapsedMs();
        paused_ = true;
    }
    return true;
}

bool SimulatedOutputDevice::Reset() {
    if (!core_.Handle().RequireOpen()) {
        return false;
    }
    // A finished block is not posted twice, and the post must come before ForgetBlock() clears the
    // pointer that PostDone() reads.
    if (IsPlaying()) {
        PostDone(clock_.NowMs());
    }
    ForgetBlock();
    return true;
}

bool SimulatedOutputDevice::Close() {
    if (!core_.Handle().RequireOpen()) {
        return false;
    }
    ForgetBlock();
    core_.Close();
    return true;
}

void SimulatedOutputDevice::LoseDevice() {
    if (!IsOpen()) {
        return;
    }
    // Pausing leaves donePosted_ false, which lets a later Reset() still post the block.
    Pause();
    core_.Handle().Fail(messages::kOutputDeviceLost);
    DeviceListener& listener = core_.Handle().Listener();
    completions_.Post(clock_.NowMs(), [&listener] { listener.OutputDeviceLost(); });
}

void SimulatedOutputDevice::ClockAdvanced(std::uint64_t nowMs) {
    if (!IsPlaying() || paused_) {
        return;
    }
    const std::uint64_t endMs = startedAtMs_ + BlockEndsAfterMs();
    if (nowMs >= endMs) {
        // Stamped with the block's own end, not the tick's time: a block ending at 126 ms is
        // posted for 126 even if the clock jumped to 500.
        PostDone(endMs);
    }
}

std::uint64_t SimulatedOutputDevice::ElapsedMs() const {
    return paused_ ? elapsedAtPauseMs_ : clock_.NowMs() - startedAtMs_;
}

std::uint32_t SimulatedOutputDevice::BytesPlayed() const {
    if (playing_ == nullptr) {
        return 0;
    }
    if (donePosted_) {
        return playing_->bufferLength;
    }
    // At 176400 bytes a second, 3 ms give 529 bytes; with 4-byte frames the result is cut to 528,
    // so no partial frame is reported.
    const std::uint64_t bytes = ElapsedMs() * core_.Handle().BytesPerSecond() / 1000;
    if (bytes >= playing_->bufferLength) {
        return playing_->bufferLength;
    }
    const std::uint32_t frame = core_.Handle().Format().blockAlign;
    return static_cast<std::uint32_t>(bytes - bytes % frame);
}

std::uint64_t SimulatedOutputDevice::BlockEndsAfterMs() const {
    // Rounded up: the block is done at the first millisecond its last byte has played.
    const std::uint64_t rate = core_.Handle().BytesPerSecond();
    // 1001 bytes at 8000 bytes a second last 125.125 ms: (1001000 + 7999) / 8000 gives 126.
    return (std::uint64_t{playing_->bufferLength} * 1000 + rate - 1) / rate;
}

void SimulatedOutputDevice::PostDone(std::uint64_t atMs) {
    donePosted_ = true;
    DeviceListener& listener = core_.Handle().Listener();
    // Copied into the callback because playing_ may be null or another block by the time it is
    // delivered.
    WaveHeader* header = playing_;
    completions_.Post(atMs, [&listener, header] { listener.OutputBlockDone(header); });
}

void SimulatedOutputDevice::ForgetBlock() {
    playing_ = nullptr;
    paused_ = false;
    donePosted_ = false;
}

}  // namespace audio
