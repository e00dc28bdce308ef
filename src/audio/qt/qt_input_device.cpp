/*
 * Records by letting a stream on the sound thread fill the ring, while the GUI thread moves the
 * sound from there into the queued blocks. The stream's callback and AddBuffer() ask for a
 * delivery, and Deliver() then hands out at most one block per event. Stop() and Reset() halt the
 * stream first, then empty the ring into the queue themselves and post the completions. The queue,
 * the handle and running_ are used on the GUI thread alone and need no lock.
 */
#include "audio/qt/qt_input_device.h"

#include <QCoreApplication>
#include <QMediaDevices>
#include <QMetaObject>
#include <algorithm>

#include "audio/device_messages.h"
#include "audio/qt/default_source_probe.h"
#include "audio/qt/qt_audio_format.h"

namespace audio {

namespace {

std::string_view EndingText(InputStream::Ending ending) {
    switch (ending) {
        case InputStream::Ending::soundDropped:
            return messages::kInputSoundDropped;
        case InputStream::Ending::ringOverflow:
            return messages::kInputRingOverflow;
        // Deliver() returns on `none` before it asks for a text.
        case InputStream::Ending::none:
        case InputStream::Ending::deviceLost:
            break;
    }
    return messages::kInputDeviceLost;
}

// Why the server gives nothing to record from, or would not record: the text
// for what it says of its default source.
std::string_view NoInputText(std::string_view whenUsable) {
    switch (ProbeDefaultSource()) {
        case DefaultSource::noServer:
            return messages::kNoSoundServer;
        case DefaultSource::none:
            return messages::kNoInputDevice;
        case DefaultSource::monitor:
            return messages::kInputIsMonitor;
        case DefaultSource::usable:
            break;
    }
    return whenUsable;
}

}  // namespace

QtInputDevice::QtInputDevice(std::size_t ringBytes)
    : ring_(ringBytes), stream_(thread_.Context(), ring_, [this] { ScheduleDelivery(); }) {}

QtInputDevice::~QtInputDevice() {
    // The stream ends before the posted events are removed, so that it cannot post another one in
    // between.
    thread_.Run([this] { stream_.Stop(); });
    QCoreApplication::removePostedEvents(&context_);
}

bool QtInputDevice::Open(const PcmFormat& format, DeviceListener& listener) {
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    // Qt offers no device for a missing server, an empty one or one whose
    // default source is a monitor alike; the server tells them apart.
    if (!handle_.IsOpen() && device.isNull()) {
        // Only a closed handle gets here; an open one goes on to be refused as already open,
        // whatever the device.
        return handle_.Fail(NoInputText(messages::kNoInputDevice));
    }
    if (!OpenOnDefaultDevice(handle_, format, listener, device, messages::kNoInputDevice,
                             messages::kInputFormatRefused)) {
        return false;
    }
    device_ = device;
    qtFormat_ = ToQtFormat(format);
    return true;
}

bool QtInputDevice::PrepareHeader(WaveHeader& header) {
    return handle_.Prepare(header);
}

bool QtInputDevice::UnprepareHeader(WaveHeader& header) {
    return handle_.Unprepare(header, IsQueued(header));
}

bool QtInputDevice::AddBuffer(WaveHeader& header) {
    if (!handle_.RequireHandOver(header)) {
        return false;
    }
    // A block shorter than one frame would count as full at once and come back empty.
    if (CapacityOf(header) == 0) {
        return handle_.Fail(messages::kInvalidParameter);
    }
    if (IsQueued(header)) {
        return handle_.Fail(messages::kStillPlaying);
    }
    header.bytesRecorded = 0;
    queue_.push_back(&header);
    // Sound may be waiting in the ring already, with no further callback due to announce it.
    ScheduleDelivery();
    return true;
}

bool QtInputDevice::Start() {
    if (!handle_.RequireOpen()) {
        return false;
    }
    if (running_) {
        return true;
    }
    ring_.Clear();
    bool started = false;
    thread_.Run([&] { started = stream_.Start(device_, qtFormat_); });
    // A server that is there and has a source to record from refused the stream.
    if (!started) {
        return handle_.Fail(NoInputText(messages::kInputFormatRefused));
    }
    running_ = true;
    return true;
}

bool QtInputDevice::Stop() {
    if (!handle_.RequireOpen()) {
        return false;
    }
    Halt();
    // Fills whole blocks until the ring or the queue runs out; the block left partly filled
    // follows below. With three empty blocks of 4096 bytes and 10000 bytes waiting, two go back
    // full and the third with 1808.
    while (!queue_.empty() && FillFront()) {
        PostFilled(*queue_.front());
        queue_.pop_front();
    }
    if (!queue_.empty() && queue_.front()->bytesRecorded > 0) {
        PostFilled(*queue_.front());
        queue_.pop_front();
    }
    ring_.Clear();
    return true;
}

bool QtInputDevice::Reset() {
    if (!handle_.RequireOpen()) {
        return false;
    }
    Halt();
    while (!queue_.empty()) {
        // The result does not matter here: every queued block goes back, even one that got no
        // sound.
        FillFront();
        PostFilled(*queue_.front());
        queue_.pop_front();
    }
    ring_.Clear();
    return true;
}

bool QtInputDevice::Close() {
    if (!handle_.RequireOpen()) {
        return false;
    }
    Halt();
    ring_.Clear();
    queue_.clear();
    handle_.Close();
    return true;
}

void QtInputDevice::Halt() {
    if (running_) {
        thread_.Run([this] { stream_.Stop(); });
    }
    running_ = false;
}

bool QtInputDevice::FillFront() {
    WaveHeader& block = *queue_.front();
    const std::uint32_t lacking = CapacityOf(block) - block.bytesRecorded;
    block.bytesRecorded += static_cast<std::uint32_t>(
        ring_.Read(std::span(block.data + block.bytesRecorded, lacking)));
    return block.bytesRecorded == CapacityOf(block);
}

void QtInputDevice::ScheduleDelivery() {
    // Calls made while an event is pending add no second one, however often the stream reports
    // sound.
    if (!deliveryPosted_.exchange(true)) {
        QMetaObject::invokeMethod(
            &context_, [this] { Deliver(); }, Qt::QueuedConnection);
    }
}

void QtInputDevice::Deliver() {
    // Cleared before the ring is read: sound that arrives during this delivery then posts a new
    // event, where clearing it afterwards could lose that request.
    deliveryPosted_ = false;
    if (!running_) {
        return;
    }
    if (!queue_.empty() && FillFront()) {
        WaveHeader& block = *queue_.front();
        // Off the queue before the listener hears of it, so that the same block can be added again
        // from inside the callback.
        queue_.pop_front();
        // The next block may be full already; it goes in an event of its own.
        ScheduleDelivery();
        handle_.Listener().InputBlockFilled(&block);
        return;
    }
    // Reached only when no block could be filled, so full blocks go out ahead of the report of a
    // loss.
    const InputStream::Ending ending = stream_.CurrentEnding();
    if (ending == InputStream::Ending::none) {
        return;
    }
    // The queued blocks stay, so that Reset() hands them back.
    running_ = false;
    handle_.Fail(EndingText(ending));
    handle_.Listener().InputDeviceLost();
}

std::uint32_t QtInputDevice::CapacityOf(const WaveHeader& header) const {
    const std::uint32_t frame = handle_.Format().blockAlign;
    // Rounds down to whole frames: with 4-byte frames, a length of 1026 gives 1024.
    return header.bufferLength / frame * frame;
}

void QtInputDevice::PostFilled(WaveHeader& header) {
    // The listener is looked up now, because Close() may have closed the handle by the time the
    // event runs.
    DeviceListener* listener = &handle_.Listener();
    WaveHeader* block = &header;
    QMetaObject::invokeMethod(
        &context_, [listener, block] { listener->InputBlockFilled(block); }, Qt::QueuedConnection);
}

bool QtInputDevice::IsQueued(const WaveHeader& header) const {
    return std::find(queue_.begin(), queue_.end(), &header) != queue_.end();
}

}  // namespace audio
