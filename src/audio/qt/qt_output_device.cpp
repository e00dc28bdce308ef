#include "audio/qt/qt_output_device.h"

#include <QCoreApplication>
#include <QMediaDevices>
#include <QMetaObject>
#include <algorithm>

#include "audio/device_messages.h"
#include "audio/qt/block_reader.h"
#include "audio/qt/device_failure.h"
#include "audio/qt/qt_audio_format.h"
#include "audio/qt/sink_disposal.h"

namespace audio {

namespace {

// The sink's default buffer (about 145 ms) runs dry whenever the GUI thread is
// busy for longer; half a second rides out a slow redraw.
constexpr qint64 kBufferMs = 500;
// How often the processed time is compared with the block's duration.
constexpr int kProgressIntervalMs = 10;
// How long after the processed time has stopped short of the end the block is
// given up as finished.
constexpr qint64 kStallGraceMs = 2000;

}  // namespace

QtOutputDevice::QtOutputDevice() {
    progressTimer_.setTimerType(Qt::PreciseTimer);
    progressTimer_.setInterval(kProgressIntervalMs);
    QObject::connect(&progressTimer_, &QTimer::timeout, &context_, [this] { checkProgress(); });
}

QtOutputDevice::~QtOutputDevice() {
    QCoreApplication::removePostedEvents(&context_);
    disposeLater(sink_);
}

bool QtOutputDevice::open(const PcmFormat& format, DeviceListener& listener) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!openOnDefaultDevice(handle_, format, listener, device, messages::kNoOutputDevice,
                             messages::kOutputFormatRefused)) {
        return false;
    }
    device_ = device;
    qtFormat_ = toQtFormat(format);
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
    const std::uint32_t rate = handle_.bytesPerSecond();
    durationUs_ = static_cast<qint64>(header.bufferLength) * 1000000 / rate;
    if (header.bufferLength == 0) {
        postDone();
        return true;
    }

    sink_ = new QAudioSink(device_, qtFormat_);
    const qint64 frame = handle_.format().blockAlign;
    sink_->setBufferSize(static_cast<qsizetype>(rate * kBufferMs / 1000 / frame * frame));
    sink_->start(new BlockReader(header.data, header.bufferLength, sink_));
    if (sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
        forgetBlock();
        return handle_.fail(messages::kOutputNotStarted);
    }
    clock_.start();
    lastProgressUs_ = 0;
    lastProgressAtMs_ = 0;
    progressTimer_.start();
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
        progressTimer_.stop();
        if (sink_ != nullptr) {
            sink_->suspend();
        }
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
    // A sink that failed counts from 0 again; what was heard before stays heard.
    const qint64 heardUs =
        std::max(sink_ != nullptr ? sink_->processedUSecs() : 0, lastProgressUs_);
    const qint64 bytes = heardUs * handle_.bytesPerSecond() / 1000000;
    if (bytes >= playing_->bufferLength) {
        return playing_->bufferLength;
    }
    const std::uint32_t frame = handle_.format().blockAlign;
    return static_cast<std::uint32_t>(bytes - bytes % frame);
}

void QtOutputDevice::checkProgress() {
    if (!isPlaying() || paused_) {
        progressTimer_.stop();
        return;
    }
    if (IsDeviceFailure(sink_->error())) {
        loseDevice();
        return;
    }
    const qint64 heardUs = sink_->processedUSecs();
    const qint64 nowMs = clock_.elapsed();
    if (heardUs > lastProgressUs_) {
        lastProgressUs_ = heardUs;
        lastProgressAtMs_ = nowMs;
    }
    const qint64 remainingMs = (durationUs_ - lastProgressUs_) / 1000;
    if (heardUs >= durationUs_ || nowMs > lastProgressAtMs_ + remainingMs + kStallGraceMs) {
        progressTimer_.stop();
        postDone();
    }
}

void QtOutputDevice::loseDevice() {
    // The block stays held where it stopped, so that reset() hands it back.
    progressTimer_.stop();
    paused_ = true;
    handle_.fail(messages::kOutputDeviceLost);
    DeviceListener* listener = &handle_.listener();
    QMetaObject::invokeMethod(
        &context_, [listener] { listener->outputDeviceLost(); }, Qt::QueuedConnection);
}

void QtOutputDevice::postDone() {
    done_ = true;
    DeviceListener* listener = &handle_.listener();
    WaveHeader* header = playing_;
    QMetaObject::invokeMethod(
        &context_, [listener, header] { listener->outputBlockDone(header); }, Qt::QueuedConnection);
}

void QtOutputDevice::forgetBlock() {
    progressTimer_.stop();
    disposeLater(sink_);
    playing_ = nullptr;
    done_ = false;
    paused_ = false;
}

}  // namespace audio
