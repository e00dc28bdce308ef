#include "audio/qt/qt_output_device.h"

#include <QCoreApplication>
#include <QMediaDevices>
#include <QMetaObject>

#include "audio/device_messages.h"
#include "audio/qt/qt_audio_format.h"

namespace audio {

QtOutputDevice::QtOutputDevice()
    : stream_(thread_.context(),
              {[this](std::uint64_t block) {
                   QMetaObject::invokeMethod(
                       &context_, [this, block] { streamFinished(block); }, Qt::QueuedConnection);
               },
               [this](std::uint64_t block) {
                   QMetaObject::invokeMethod(
                       &context_, [this, block] { streamFailed(block); }, Qt::QueuedConnection);
               }}) {}

QtOutputDevice::~QtOutputDevice() {
    thread_.run([this] { stream_.stop(); });
    QCoreApplication::removePostedEvents(&context_);
}

bool QtOutputDevice::open(const PcmFormat& format, DeviceListener& listener) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!OpenOnDefaultDevice(handle_, format, listener, device, messages::kNoOutputDevice,
                             messages::kOutputFormatRefused)) {
        return false;
    }
    device_ = device;
    qtFormat_ = ToQtFormat(format);
    return true;
}

bool QtOutputDevice::prepareHeader(WaveHeader& header) {
    return handle_.prepare(header);
}

bool QtOutputDevice::unprepareHeader(WaveHeader& header) {
    return handle_.unprepare(header, &header == playing_ && !done_);
}

bool QtOutputDevice::write(WaveHeader& header) {
    if (!handle_.requireHandOver(header)) {
        return false;
    }
    if (isPlaying()) {
        return handle_.fail(messages::kStillPlaying);
    }
    forgetBlock();
    playing_ = &header;
    ++block_;
    if (header.bufferLength == 0) {
        postDone();
        return true;
    }
    bool started = false;
    thread_.run([&] {
        started = stream_.start(block_, device_, qtFormat_, header.data, header.bufferLength);
    });
    if (!started) {
        forgetBlock();
        return handle_.fail(messages::kOutputNotStarted);
    }
    return true;
}

bool QtOutputDevice::position(std::uint32_t& bytesPlayed) {
    if (!handle_.requireOpen()) {
        return false;
    }
    bytesPlayed = bytesHeard();
    return true;
}

bool QtOutputDevice::pause() {
    if (!handle_.requireOpen()) {
        return false;
    }
    if (isPlaying() && !paused_) {
        paused_ = true;
        thread_.run([this] { stream_.suspend(); });
    }
    return true;
}

bool QtOutputDevice::reset() {
    if (!handle_.requireOpen()) {
        return false;
    }
    if (isPlaying()) {
        postDone();
    }
    forgetBlock();
    return true;
}

bool QtOutputDevice::close() {
    if (!handle_.requireOpen()) {
        return false;
    }
    forgetBlock();
    handle_.close();
    return true;
}

std::uint32_t QtOutputDevice::bytesHeard() const {
    if (playing_ == nullptr) {
        return 0;
    }
    if (done_) {
        return playing_->bufferLength;
    }
    const qint64 bytes = qtFormat_.bytesForDuration(stream_.heardUs());
    if (bytes >= playing_->bufferLength) {
        return playing_->bufferLength;
    }
    const std::uint32_t frame = handle_.format().blockAlign;
    return static_cast<std::uint32_t>(bytes - bytes % frame);
}

void QtOutputDevice::streamFinished(std::uint64_t block) {
    if (block != block_ || !isPlaying() || paused_) {
        return;
    }
    done_ = true;
    handle_.listener().outputBlockDone(playing_);
}

void QtOutputDevice::streamFailed(std::uint64_t block) {
    if (block != block_ || !isPlaying() || paused_) {
        return;
    }
    // The block stays held where it stopped, so that reset() hands it back.
    paused_ = true;
    handle_.fail(messages::kOutputDeviceLost);
    handle_.listener().outputDeviceLost();
}

void QtOutputDevice::postDone() {
    done_ = true;
    DeviceListener* listener = &handle_.listener();
    WaveHeader* header = playing_;
    QMetaObject::invokeMethod(
        &context_, [listener, header] { listener->outputBlockDone(header); }, Qt::QueuedConnection);
}

void QtOutputDevice::forgetBlock() {
    if (playing_ != nullptr) {
        thread_.run([this] { stream_.stop(); });
    }
    playing_ = nullptr;
    done_ = false;
    paused_ = false;
}

}  // namespace audio
