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
        at[0] = static_cast<std::uint8_t>((sample >> 8) + 128);
        return;
    }
    const auto bits = static_cast<std::uint16_t>(sample);
    at[0] = static_cast<std::uint8_t>(bits & 0xFF);
    at[1] = static_cast<std::uint8_t>(bits >> 8);
}

}  // namespace

SimulatedInputDevice::SimulatedInputDevice(SimulatedClock& clock, CompletionQueue& completions)
    : clock_(clock), completions_(completions), source_(Silence) {
    clock_.addObserver(*this);
}

SimulatedInputDevice::~SimulatedInputDevice() {
    clock_.removeObserver(*this);
}

void SimulatedInputDevice::setSource(SampleSource source) {
    source_ = source ? std::move(source) : SampleSource(Silence);
}

bool SimulatedInputDevice::open(const PcmFormat& format, DeviceListener& listener) {
    return core_.open(format, listener);
}

bool SimulatedInputDevice::prepareHeader(WaveHeader& header) {
    return !core_.injectedFailure(DeviceOperation::prepare) && core_.handle().prepare(header);
}

bool SimulatedInputDevice::unprepareHeader(WaveHeader& header) {
    if (core_.injectedFailure(DeviceOperation::unprepare)) {
        return false;
    }
    return core_.handle().unprepare(header, isQueued(header));
}

bool SimulatedInputDevice::addBuffer(WaveHeader& header) {
    if (core_.injectedFailure(DeviceOperation::addBuffer) ||
        !core_.handle().requireHandOver(header)) {
        return false;
    }
    if (header.bufferLength < core_.handle().format().blockAlign) {
        return core_.handle().fail(messages::kInvalidParameter);
    }
    if (isQueued(header)) {
        return core_.handle().fail(messages::kStillPlaying);
    }
    header.bytesRecorded = 0;
    queue_.push_back(&header);
    return true;
}

bool SimulatedInputDevice::start() {
    if (core_.injectedFailure(DeviceOperation::start) || !core_.handle().requireOpen()) {
        return false;
    }
    if (!started_) {
        started_ = true;
        startedAtMs_ = clock_.nowMs();
        framesAtStart_ = framesCaptured_;
    }
    return true;
}

bool SimulatedInputDevice::stop() {
    if (!core_.handle().requireOpen()) {
        return false;
    }
    started_ = false;
    if (!queue_.empty() && queue_.front()->bytesRecorded > 0) {
        WaveHeader& partial = *queue_.front();
        queue_.pop_front();
        postFilled(partial, clock_.nowMs());
    }
    return true;
}

bool SimulatedInputDevice::reset() {
    if (!core_.handle().requireOpen()) {
        return false;
    }
    started_ = false;
    for (WaveHeader* header : std::exchange(queue_, {})) {
        postFilled(*header, clock_.nowMs());
    }
    return true;
}

bool SimulatedInputDevice::close() {
    if (!core_.handle().requireOpen()) {
        return false;
    }
    started_ = false;
    queue_.clear();
    core_.close();
    return true;
}

void SimulatedInputDevice::loseDevice() {
    if (!isOpen()) {
        return;
    }
    started_ = false;
    core_.handle().fail(messages::kInputDeviceLost);
    DeviceListener& listener = core_.handle().listener();
    completions_.post(clock_.nowMs(), [&listener] { listener.inputDeviceLost(); });
}

void SimulatedInputDevice::clockAdvanced(std::uint64_t nowMs) {
    if (!started_) {
        return;
    }
    const std::uint64_t rate = core_.handle().format().sampleRate;
    const std::uint64_t heard = framesAtStart_ + (nowMs - startedAtMs_) * rate / 1000;
    for (; framesCaptured_ < heard; ++framesCaptured_) {
        captureFrame(framesCaptured_);
    }
}

void SimulatedInputDevice::captureFrame(std::uint64_t frame) {
    if (queue_.empty()) {
        return;
    }
    const PcmFormat& format = core_.handle().format();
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
        postFilled(block, frameHeardAtMs(frame + 1));
    }
}

std::uint64_t SimulatedInputDevice::frameHeardAtMs(std::uint64_t frameEnd) const {
    // The first millisecond by which this many frames have come in since the start.
    const std::uint64_t rate = core_.handle().format().sampleRate;
    return startedAtMs_ + ((frameEnd - framesAtStart_) * 1000 + rate - 1) / rate;
}

void SimulatedInputDevice::postFilled(WaveHeader& header, std::uint64_t atMs) {
    DeviceListener& listener = core_.handle().listener();
    WaveHeader* block = &header;
    completions_.post(atMs, [&listener, block] { listener.inputBlockFilled(block); });
}

bool SimulatedInputDevice::isQueued(const WaveHeader& header) const {
    return std::find(queue_.begin(), queue_.end(), &header) != queue_.end();
}

}  // namespace audio
