#include "audio/simulated_output_device.h"

#include "audio/device_messages.h"

namespace audio {

SimulatedOutputDevice::SimulatedOutputDevice(SimulatedClock& clock, CompletionQueue& completions)
    : clock_(clock), completions_(completions) {
    clock_.addObserver(*this);
}

SimulatedOutputDevice::~SimulatedOutputDevice() {
    clock_.removeObserver(*this);
}

bool SimulatedOutputDevice::open(const PcmFormat& format, DeviceListener& listener) {
    return core_.open(format, listener);
}

bool SimulatedOutputDevice::prepareHeader(WaveHeader& header) {
    return !core_.injectedFailure(DeviceOperation::prepare) && core_.handle().prepare(header);
}

bool SimulatedOutputDevice::unprepareHeader(WaveHeader& header) {
    if (core_.injectedFailure(DeviceOperation::unprepare)) {
        return false;
    }
    return core_.handle().unprepare(header, &header == playing_ && !donePosted_);
}

bool SimulatedOutputDevice::write(WaveHeader& header) {
    if (core_.injectedFailure(DeviceOperation::write) || !core_.handle().requireHandOver(header)) {
        return false;
    }
    if (isPlaying()) {
        return core_.handle().fail(messages::kStillPlaying);
    }
    written_.emplace_back(header.data, header.data + header.bufferLength);
    playing_ = &header;
    startedAtMs_ = clock_.nowMs();
    paused_ = false;
    donePosted_ = false;
    if (header.bufferLength == 0) {
        postDone(startedAtMs_);
    }
    return true;
}

bool SimulatedOutputDevice::position(std::uint32_t& bytesPlayed) {
    if (core_.injectedFailure(DeviceOperation::position) || !core_.handle().requireOpen()) {
        return false;
    }
    bytesPlayed = this->bytesPlayed();
    return true;
}

bool SimulatedOutputDevice::pause() {
    if (!core_.handle().requireOpen()) {
        return false;
    }
    if (isPlaying() && !paused_) {
        elapsedAtPauseMs_ = elapsedMs();
        paused_ = true;
    }
    return true;
}

bool SimulatedOutputDevice::reset() {
    if (!core_.handle().requireOpen()) {
        return false;
    }
    if (isPlaying()) {
        postDone(clock_.nowMs());
    }
    forgetBlock();
    return true;
}

bool SimulatedOutputDevice::close() {
    if (!core_.handle().requireOpen()) {
        return false;
    }
    forgetBlock();
    core_.close();
    return true;
}

void SimulatedOutputDevice::loseDevice() {
    if (!isOpen()) {
        return;
    }
    pause();
    core_.handle().fail(messages::kOutputDeviceLost);
    DeviceListener& listener = core_.handle().listener();
    completions_.post(clock_.nowMs(), [&listener] { listener.outputDeviceLost(); });
}

void SimulatedOutputDevice::clockAdvanced(std::uint64_t nowMs) {
    if (!isPlaying() || paused_) {
        return;
    }
    const std::uint64_t endMs = startedAtMs_ + blockEndsAfterMs();
    if (nowMs >= endMs) {
        postDone(endMs);
    }
}

std::uint64_t SimulatedOutputDevice::elapsedMs() const {
    return paused_ ? elapsedAtPauseMs_ : clock_.nowMs() - startedAtMs_;
}

std::uint32_t SimulatedOutputDevice::bytesPlayed() const {
    if (playing_ == nullptr) {
        return 0;
    }
    if (donePosted_) {
        return playing_->bufferLength;
    }
    const std::uint64_t bytes = elapsedMs() * core_.handle().bytesPerSecond() / 1000;
    if (bytes >= playing_->bufferLength) {
        return playing_->bufferLength;
    }
    const std::uint32_t frame = core_.handle().format().blockAlign;
    return static_cast<std::uint32_t>(bytes - bytes % frame);
}

std::uint64_t SimulatedOutputDevice::blockEndsAfterMs() const {
    // Rounded up: the block is done at the first millisecond its last byte has played.
    const std::uint64_t rate = core_.handle().bytesPerSecond();
    return (std::uint64_t{playing_->bufferLength} * 1000 + rate - 1) / rate;
}

void SimulatedOutputDevice::postDone(std::uint64_t atMs) {
    donePosted_ = true;
    DeviceListener& listener = core_.handle().listener();
    WaveHeader* header = playing_;
    completions_.post(atMs, [&listener, header] { listener.outputBlockDone(header); });
}

void SimulatedOutputDevice::forgetBlock() {
    playing_ = nullptr;
    paused_ = false;
    donePosted_ = false;
}

}  // namespace audio
