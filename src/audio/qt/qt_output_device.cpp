/*
 * Plays one block at a time: Write() numbers it and starts the stream on the sound thread, whose
 * reports return to the GUI thread as posted events carrying that number. A block is playing while
 * playing_ is set and done_ is not; a finished one stays in playing_ so that Position() still
 * gives its full length. Reset() and Close() both let the block go through ForgetBlock(), but only
 * Reset() posts a completion for it.
 */
#include "audio/qt/qt_output_device.h"

#include <QCoreApplication>
#include <QMediaDevices>
#include <QMetaObject>

#include "audio/device_messages.h"
#include "audio/qt/qt_audio_format.h"

namespace audio {

QtOutputDevice::QtOutputDevice()
    : stream_(thread_.Context(),
              {[this](std::uint64_t block) {
                   // The report is made on the sound thread; queuing it on context_ leaves the
                   // block's state to the GUI thread alone.
                   QMetaObject::invokeMethod(
                       &context_, [this, block] { StreamFinished(block); }, Qt::QueuedConnection);
               },
               [this](std::uint64_t block) {
                   QMetaObject::invokeMethod(
                       &context_, [this, block] { StreamFailed(block); }, Qt::QueuedConnection);
               }}) {}

QtOutputDevice::~QtOutputDevice() {
    thread_.Run([this] { stream_.Stop(); });
    QCoreApplication::removePostedEvents(&context_);
}

bool QtOutputDevice::Open(const PcmFormat& format, DeviceListener& listener) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!OpenOnDefaultDevice(handle_, format, listener, device, messages::kNoOutputDevice,
                             messages::kOutputFormatRefused)) {
        return false;
    }
    device_ = device;
    qtFormat_ = ToQtFormat(format);
    return true;
}

bool QtOutputDevice::PrepareHeader(WaveHeader& header) {
    return handle_.Prepare(header);
}

bool QtOutputDevice::UnprepareHeader(WaveHeader& header) {
    // A finished block may be unprepared although playing_ still points to it.
    return handle_.Unprepare(header, &header == playing_ && !done_);
}

bool QtOutputDevice::Write(WaveHeader& header) {
    if (!handle_.RequireHandOver(header)) {
        return false;
    }
    if (IsPlaying()) {
        return handle_.Fail(messages::kStillPlaying);
    }
    ForgetBlock();
    playing_ = &header;
    // A report still in the event queue from an earlier block now carries an old number and is
    // ignored.
    ++block_;
    // An empty block never reaches the stream; its completion is posted, so it comes after Write()
    // has returned.
    if (header.bufferLength == 0) {
        PostDone();
        return true;
    }
    bool started = false;
    thread_.Run([&] {
        started = stream_.Start(block_, device_, qtFormat_, header.data, header.bufferLength);
    });
    if (!started) {
        ForgetBlock();
        return handle_.Fail(messages::kOutputNotStarted);
    }
    return true;
}

bool QtOutputDevice::Position(std::uint32_t& bytesPlayed) {
    if (!handle_.RequireOpen()) {
        return false;
    }
    bytesPlayed = BytesHeard();
    return true;
}

bool QtOutputDevice::Pause() {
    if (!handle_.RequireOpen()) {
        return false;
    }
    if (IsPlaying() && !paused_) {
        // From here on even a finish report that is already posted is ignored, and the block
        // completes through Reset().
        paused_ = true;
        thread_.Run([this] { stream_.Suspend(); });
    }
    return true;
}

bool QtOutputDevice::Reset() {
    if (!handle_.RequireOpen()) {
        return false;
    }
    if (IsPlaying()) {
        // Must come before ForgetBlock(), which clears playing_. The event runs only after the
        // stream has stopped, so the listener gets back memory the sink no longer reads.
        PostDone();
    }
    ForgetBlock();
    return true;
}

bool QtOutputDevice::Close() {
    if (!handle_.RequireOpen()) {
        return false;
    }
    ForgetBlock();
    handle_.Close();
    return true;
}

std::uint32_t QtOutputDevice::BytesHeard() const {
    if (playing_ == nullptr) {
        return 0;
    }
    if (done_) {
        return playing_->bufferLength;
    }
    // The heard time is turned into bytes, capped at the block's length and cut to whole frames:
    // with 4-byte frames, 1003 bytes count as 1000.
    const qint64 bytes = qtFormat_.bytesForDuration(stream_.HeardUs());
    if (bytes >= playing_->bufferLength) {
        return playing_->bufferLength;
    }
    const std::uint32_t frame = handle_.Format().blockAlign;
    return static_cast<std::uint32_t>(bytes - bytes % frame);
}

void QtOutputDevice::StreamFinished(std::uint64_t block) {
    if (block != block_ || !IsPlaying() || paused_) {
        return;
    }
    // Set before the callback, so that the listener can write the next block or unprepare this one
    // from inside it.
    done_ = true;
    handle_.Listener().OutputBlockDone(playing_);
}

void QtOutputDevice::StreamFailed(std::uint64_t block) {
    // Once a failure has set paused_, further reports about the same block are dropped too.
    if (block != block_ || !IsPlaying() || paused_) {
        return;
    }
    // The block stays held where it stopped, so that Reset() hands it back.
    paused_ = true;
    handle_.Fail(messages::kOutputDeviceLost);
    handle_.Listener().OutputDeviceLost();
}

void QtOutputDevice::PostDone() {
    done_ = true;
    DeviceListener* listener = &handle_.Listener();
    WaveHeader* header = playing_;
    QMetaObject::invokeMethod(
        &context_, [listener, header] { listener->OutputBlockDone(header); }, Qt::QueuedConnection);
}

void QtOutputDevice::ForgetBlock() {
    if (playing_ != nullptr) {
        // Waits until the sink has let go of the caller's memory; only then may the header be
        // forgotten.
        thread_.Run([this] { stream_.Stop(); });
    }
    playing_ = nullptr;
    done_ = false;
    paused_ = false;
}

}  // namespace audio
