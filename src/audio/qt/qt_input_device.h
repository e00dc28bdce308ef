#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <deque>

#include "audio/device_handle.h"
#include "audio/devices.h"

namespace audio {

// The default input device through a QAudioSource. The source delivers sound
// in pieces of its own size; they are cut into the queued blocks in queue
// order, each filled to its whole length (whole sample frames) before its
// inputBlockFilled is posted. Sound that arrives while no block is queued
// waits in the server's record buffer until the next addBuffer(), so that a
// block handed back a little late leaves no gap in the recording.
class QtInputDevice final : public InputDevice {
  public:
    QtInputDevice();
    ~QtInputDevice() override;
    QtInputDevice(const QtInputDevice&) = delete;
    QtInputDevice& operator=(const QtInputDevice&) = delete;

    bool open(const PcmFormat& format, DeviceListener& listener) override;
    bool isOpen() const override { return handle_.isOpen(); }
    bool prepareHeader(WaveHeader& header) override;
    bool unprepareHeader(WaveHeader& header) override;
    bool addBuffer(WaveHeader& header) override;
    bool start() override;
    // Stops recording; the block being filled is handed back if it holds any sound.
    bool stop() override;
    bool reset() override;
    // Closes even with blocks queued; those are dropped without a completion.
    bool close() override;
    std::string errorText() const override { return handle_.errorText(); }

  private:
    void takeArrivedSound();
    std::uint32_t capacityOf(const WaveHeader& header) const;
    void postFilled(WaveHeader& header);
    void stopSource();
    void loseDevice();
    bool isQueued(const WaveHeader& header) const;

    DeviceHandle handle_;
    QAudioDevice device_;
    QAudioFormat qtFormat_;
    // Receiver of the posted completions and of the source's signals.
    QObject context_;
    QAudioSource* source_ = nullptr;
    // Qt deletes the stream's device itself when the stream fails (the sound
    // server went away), so the reference must notice that.
    QPointer<QIODevice> arriving_;
    std::deque<WaveHeader*> queue_;
};

}  // namespace audio
