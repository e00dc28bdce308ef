#include "audio/qt/qt_input_device.h"

#include <QCoreApplication>
#include <QMediaDevices>
#include <QMetaObject>
#include <algorithm>

#include "audio/device_messages.h"
#include "audio/qt/qt_audio_format.h"

namespace audio {

namespace {

// Some 47 s of 16-bit stereo at 22050 Hz, and still 5 s at 192 kHz: far longer
// than a GUI thread is ever held up.
constexpr std::size_t kRingBytes = 4 * 1024 * 1024;

}  // namespace

QtInputDevice::QtInputDevice()
    : ring_(kRingBytes), stream_(thread_.context(), ring_, [this] { scheduleDelivery(); }) {}

QtInputDevice::~QtInputDevice() {
    thread_.run([this] { stream_.stop(); });
    QCoreApplication::removePostedEvents(&context_);
}

bool QtInputDevice::open(const PcmFormat& format, DeviceListener& listener) {
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (!OpenOnDefaultDevice(handle_, format, listener, device, messages::kNoInputDevice,
                             messages::kInputFormatRefused)) {
        return false;
    }
    device_ = device;
    qtFormat_ = ToQtFormat(format);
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
    scheduleDelivery();
    return true;
}

bool QtInputDevice::start() {
    if (!handle_.requireOpen()) {
        return false;
    }
    if (running_) {
        return true;
    }
    ring_.clear();
    bool started = false;
    thread_.run([&] { started = stream_.start(device_, qtFormat_); });
    if (!started) {
        return handle_.fail(messages::kInputNotStarted);
    }
    running_ = true;
    return true;
}

bool QtInputDevice::stop() {
    if (!handle_.requireOpen()) {
        return false;
    }
    halt();
    while (!queue_.empty() && fillFront()) {
        postFilled(*queue_.front());
        queue_.pop_front();
    }
    if (!queue_.empty() && queue_.front()->bytesRecorded > 0) {
        postFilled(*queue_.front());
        queue_.pop_front();
    }
    ring_.clear();
    return true;
}

bool QtInputDevice::reset() {
    if (!handle_.requireOpen()) {
        return false;
    }
    halt();
    while (!queue_.empty()) {
        fillFront();
        postFilled(*queue_.front());
        queue_.pop_front();
    }
    ring_.clear();
    return true;
}

bool QtInputDevice::close() {
    if (!handle_.requireOpen()) {
        return false;
    }
    halt();
    ring_.clear();
    queue_.clear();
    handle_.close();
    return true;
}

void QtInputDevice::halt() {
    if (running_) {
        thread_.run([this] { stream_.stop(); });
    }
    running_ = false;
}

bool QtInputDevice::fillFront() {
    WaveHeader& block = *queue_.front();
    const std::uint32_t lacking = capacityOf(block) - block.bytesRecorded;
    block.bytesRecorded += static_cast<std::uint32_t>(
        ring_.read(std::span(block.data + block.bytesRecorded, lacking)));
    return block.bytesRecorded == capacityOf(block);
}

void QtInputDevice::scheduleDelivery() {
    if (!deliveryPosted_.exchange(true)) {
        QMetaObject::invokeMethod(
            &context_, [this] { deliver(); }, Qt::QueuedConnection);
    }
}

void QtInputDevice::deliver() {
    deliveryPosted_ = false;
    if (!running_) {
        return;
    }
    if (!queue_.empty() && fillFront()) {
        WaveHeader& block = *queue_.front();
        queue_.pop_front();
        // The next block may be full already; it goes in an event of its own.
        scheduleDelivery();
        handle_.listener().inputBlockFilled(&block);
        return;
    }
    const InputStream::Ending ending = stream_.ending();
    if (ending == InputStream::Ending::none) {
        return;
    }
    // The queued blocks stay, so that reset() hands them back.
    running_ = false;
    handle_.fail(ending == InputStream::Ending::soundDropped ? messages::kInputSoundDropped
                                                             : messages::kInputDeviceLost);
    handle_.listener().inputDeviceLost();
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

bool QtInputDevice::isQueued(const WaveHeader& header) const {
    return std::find(queue_.begin(), queue_.end(), &header) != queue_.end();
}

}  // namespace audio
