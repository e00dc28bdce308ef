/*
 * Records from a sample function instead of hardware, driven by the simulated clock. Each advance
 * works out how many frames are due since Start() and writes them one by one into the first queued
 * block. A full block leaves the queue, and its completion is posted with the millisecond at which
 * its last frame came in. Most operations first ask the core for an injected failure; Stop(),
 * Reset() and Close() do not. Frame numbers run on across stops, so the source sees one continuous
 * count.
 */
#include "audio/simulated_input_device.h"

#include <algorithm>
#include <utility>

#include "audio/device_messages.h"

namespace audio {

namespace {

std::int16_t Silence(std::uint64_t, std::uint16_t) {
    return 0;
}

void StoreSample(std::uint8_t* at, std::int16_t sample, std::uint16_t bitsPerSample) {
    if (bitsPerSample == 8) {
        // 8-bit samples are unsigned around 128: 0 becomes 128, -32768 becomes 0 and 32767 becomes
        // 255.
        at[0] = static_cast<std::uint8_t>((sample >> 8) + 128);
        return;
    }
    const auto bits = static_cast<std::uint16_t>(sample);
    // Low byte first, whatever the host's byte order: 0x1234 is stored as 0x34, 0x12.
    at[0] = static_cast<std::uint8_t>(bits & 0xFF);
    at[1] = static_cast<std::uint8_t>(bits >> 8);
}

}  // namespace

SimulatedInputDevice::SimulatedInputDevice(SimulatedClock& clock, CompletionQueue& completions)
    : clock_(clock), completions_(completions), source_(Silence) {
    clock_.AddObserver(*this);
}

SimulatedInputDevice::~SimulatedInputDevice() {
    // The clock keeps a bare pointer to this device, so it must outlive the device and be told
    // when it goes.
    clock_.RemoveObserver(*this);
}

void SimulatedInputDevice::SetSource(SampleSource source) {
    // Calling an empty function would throw, so an empty source means silence.
    source_ = source ? std::move(source) : SampleSource(Silence);
}

bool SimulatedInputDevice::Open(const PcmFormat& format, DeviceListener& listener) {
    return core_.Open(format, listener);
}

bool SimulatedInputDevice::PrepareHeader(WaveHeader& header) {
    return !core_.InjectedFailure(DeviceOperation::Prepare) && core_.Handle().Prepare(header);
}

bool SimulatedInputDevice::UnprepareHeader(WaveHeader& header) {
    if (core_.InjectedFailure(DeviceOperation::Unprepare)) {
        return false;
    }
    return core_.Handle().Unprepare(header, IsQueued(header));
}

bool SimulatedInputDevice::AddBuffer(WaveHeader& header) {
    if (core_.InjectedFailure(DeviceOperation::AddBuffer) ||
        !core_.Handle().RequireHandOver(header)) {
        return false;
    }
    // CaptureFrame() writes a whole frame before it looks at the room left, so each block must
    // hold at least one.
    if (header.bufferLength < core_.Handle().Format().blockAlign) {
        return core_.Handle().Fail(messages::kInvalidParameter);
    }
    if (IsQueued(header)) {
        return core_.Handle().Fail(messages::kStillPlaying);
    }
    header.bytesRecorded = 0;
    queue_.push_back(&header);
    return true;
}

bool SimulatedInputDevice::Start() {
    if (core_.InjectedFailure(DeviceOperation::Start) || !core_.Handle().RequireOpen()) {
        return false;
    }
    // A second start while recording keeps the first starting point, and with it the frame count.
    if (!started_) {
        started_ = true;
        startedAtMs_ = clock_.NowMs();
        framesAtStart_ = framesCaptured_;
    }
    return true;
}

bool SimulatedInputDevice::Stop() {
    if (!core_.Handle().RequireOpen()) {
        return false;
    }
    started_ = false;
    // Only the block that already holds sound goes back; the empty ones stay queued for the next
    // start.
    if (!queue_.empty() && queue_.front()->bytesRecorded > 0) {
        WaveHeader& partial = *queue_.front();
        queue_.pop_front();
        PostFilled(partial, clock_.NowMs());
    }
    return true;
}

bool SimulatedInputDevice::Reset() {
    if (!core_.Handle().RequireOpen()) {
        return false;
    }
    started_ = false;
    // Every block goes back in queue order, including those without sound.
    for (WaveHeader* header : std::exchange(queue_, {})) {
        PostFilled(*header, clock_.NowMs());
    }
    return true;
}

bool SimulatedInputDevice::Close() {
    if (!core_.Handle().RequireOpen()) {
        return false;
    }
    started_ = false;
    queue_.clear();
    core_.Close();
    return true;
}

void SimulatedInputDevice::LoseDevice() {
    if (!IsOpen()) {
        return;
    }
    // The handle stays open and the blocks stay queued, so that Reset() can still hand them back.
    started_ = false;
    core_.Handle().Fail(messages::kInputDeviceLost);
    DeviceListener& listener = core_.Handle().Listener();
    completions_.Post(clock_.NowMs(), [&listener] { listener.InputDeviceLost(); });
}

void SimulatedInputDevice::ClockAdvanced(std::uint64_t nowMs) {
    if (!started_) {
        return;
    }
    const std::uint64_t rate = core_.Handle().Format().sampleRate;
    // Counted from the start rather than per step, so that rounding does not add up: at 22050 Hz,
    // twenty steps of 1 ms give 441 frames, where 22 per step would give 440.
    const std::uint64_t heard = framesAtStart_ + (nowMs - startedAtMs_) * rate / 1000;
    for (; framesCaptured_ < heard; ++framesCaptured_) {
        CaptureFrame(framesCaptured_);
    }
}

void SimulatedInputDevice::CaptureFrame(std::uint64_t frame) {
    if (queue_.empty()) {
        // The frame is lost but still counted, so that later frames keep their place in time.
        return;
    }
    const PcmFormat& format = core_.Handle().Format();
    WaveHeader& block = *queue_.front();
    std::uint8_t* at = block.data + block.bytesRecorded;
    for (std::uint16_t channel = 0; channel < format.channels; ++channel) {
        StoreSample(at + channel * (format.bitsPerSample / 8), source_(frame, channel),
                    format.bitsPerSample);
    }
    block.bytesRecorded += format.blockAlign;
    // A length that is not whole frames leaves a tail no frame fits into.
    if (block.bufferLength - block.bytesRecorded < format.blockAlign) {
        queue_.pop_front();
        // One large advance can fill several blocks; each gets the time of its own last frame, not
        // the clock's present time.
        PostFilled(block, FrameHeardAtMs(frame + 1));
    }
}

std::uint64_t SimulatedInputDevice::FrameHeardAtMs(std::uint64_t frameEnd) const {
    // The first millisecond by which this many frames have come in since the start.
    const std::uint64_t rate = core_.Handle().Format().sampleRate;
    // Rounds up, to match the rounding down in ClockAdvanced(): at 22050 Hz, 441 frames are in
    // after 20 ms, but 442 only after 21.
    return startedAtMs_ + ((frameEnd - framesAtStart_) * 1000 + rate - 1) / rate;
}

void SimulatedInputDevice::PostFilled(WaveHeader& header, std::uint64_t atMs) {
    // Looked up while the handle is open, since the completion may run after Close().
    DeviceListener& listener = core_.Handle().Listener();
    WaveHeader* block = &header;
    completions_.Post(atMs, [&listener, block] { listener.InputBlockFilled(block); });
}

bool SimulatedInputDevice::IsQueued(const WaveHeader& header) const {
    return std::find(queue_.begin(), queue_.end(), &header) != queue_.end();
}

}  // namespace audio
