#include "audio/qt/qt_input_device.h"

#include <QCoreApplication>
#include <QMediaDevices>
#include <QMetaObject>
#include <algorithm>
#include <utility>

#include "audio/device_messages.h"
#include "audio/qt/device_failure.h"
#include "audio/qt/qt_audio_format.h"
#include "audio/qt/sink_disposal.h"

namespace audio {

QtInputDevice::QtInputDevice() = default;

QtInputDevice::~QtInputDevice() {
    QCoreApplication::removePostedEvents(&context_);
    disposeLater(source_);
}

bool QtInputDevice::open(const PcmFormat& format, DeviceListener& listener) {
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (!openOnDefaultDevice(handle_, format, listener, device, messages::kNoInputDevice,
                             messages::kInputFormatRefused)) {
        return false;
    }
    device_ = device;
    qtFormat_ = toQtFormat(format);
    return true;
}

bool QtInputDevice::prepareHeader(WaveHeader& header) {
    return handle_.prepare(header);
}

bool QtInputDevice::unprepareHeader(WaveHeader& header) {
    return handle_.unprepare(header, isQueued(header));
}

bool QtInputDevice::addBuffer(WaveHeader& header) {
    if (!handle_.requireHandOver(header)) {
        return false;
    }
    if (capacityOf(header) == 0) {
        return handle_.fail(messages::kInvalidParameter);
    }
    if (isQueued(header)) {
        return handle_.fail(messages::kStillPlaying);
    }
    header.bytesRecorded = 0;
    queue_.push_back(&header);
    takeArrivedSound();
    return true;
}

bool QtInputDevice::start() {
    if (!handle_.requireOpen()) {
        return false;
    }
    if (source_ != nullptr) {
        return true;
    }
    source_ = new QAudioSource(device_, qtFormat_);
    arriving_ = source_->start();
    if (arriving_ == nullptr || source_->error() != QAudio::NoError) {
        stopSource();
        return handle_.fail(messages::kInputNotStarted);
    }
    QObject::connect(arriving_, &QIODevice::readyRead, &context_, [this] { takeArrivedSound(); });
    QObject::connect(source_, &QAudioSource::stateChanged, &context_,
                     [this, source = source_](QAudio::State) {
                         if (source == source_ && IsDeviceFailure(source->error())) {
                             loseDevice();
                         }
                     });
    return true;
}

bool QtInputDevice::stop() {
    if (!handle_.requireOpen()) {
        return false;
    }
    takeArrivedSound();
    stopSource();
    if (!queue_.empty() && queue_.front()->bytesRecorded > 0) {
        WaveHeader& partial = *queue_.front();
        queue_.pop_front();
        postFilled(partial);
    }
    return true;
}

bool QtInputDevice::reset() {
    if (!handle_.requireOpen()) {
        return false;
    }
    takeArrivedSound();
    stopSource();
    for (WaveHeader* header : std::exchange(queue_, {})) {
        postFilled(*header);
    }
    return true;
}

bool QtInputDevice::close() {
    if (!handle_.requireOpen()) {
        return false;
    }
    stopSource();
    queue_.clear();
    handle_.close();
    return true;
}

void QtInputDevice::takeArrivedSound() {
    if (arriving_ == nullptr) {
        return;
    }
    while (!queue_.empty()) {
        WaveHeader& block = *queue_.front();
        const qint64 room = capacityOf(block) - block.bytesRecorded;
        const qint64 got =
            arriving_->read(reinterpret_cast<char*>(block.data) + block.bytesRecorded, room);
        if (got <= 0) {
            return;
        }
        block.bytesRecorded += static_cast<std::uint32_t>(got);
        if (got == room) {
            queue_.pop_front();
            postFilled(block);
        }
    }
}

std::uint32_t QtInputDevice::capacityOf(const WaveHeader& header) const {
    const std::uint32_t frame = handle_.format().blockAlign;
    return header.bufferLength / frame * frame;
}

void QtInputDevice::postFilled(WaveHeader& header) {
    DeviceListener* listener = &handle_.listener();
    WaveHeader* block = &header;
    QMetaObject::invokeMethod(
        &context_, [listener, block] { listener->inputBlockFilled(block); }, Qt::QueuedConnection);
}

void QtInputDevice::loseDevice() {
    // The queued blocks stay, so that reset() hands them back.
    stopSource();
    handle_.fail(messages::kInputDeviceLost);
    DeviceListener* listener = &handle_.listener();
    QMetaObject::invokeMethod(
        &context_, [listener] { listener->inputDeviceLost(); }, Qt::QueuedConnection);
}

void QtInputDevice::stopSource() {
    // Stopping emits a last state change, which must not count as a failure.
    if (source_ != nullptr) {
        QObject::disconnect(source_, nullptr, &context_, nullptr);
    }
    if (arriving_ != nullptr) {
        QObject::disconnect(arriving_, nullptr, &context_, nullptr);
    }
    arriving_ = nullptr;
    disposeLater(source_);
}

bool QtInputDevice::isQueued(const WaveHeader& header) const {
    return std::find(queue_.begin(), queue_.end(), &header) != queue_.end();
}

}  // namespace audio
