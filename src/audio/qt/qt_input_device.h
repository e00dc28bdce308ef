#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QObject>
#include <atomic>
#include <deque>

#include "audio/device_handle.h"
#include "audio/devices.h"
#include "audio/qt/input_stream.h"
#include "audio/qt/sound_thread.h"
#include "audio/sound_ring.h"

namespace audio {

// The default input device through a QAudioSource. The source is drained on
// a sound thread of its own into a ring of several seconds, so a busy GUI
// thread loses nothing: the sound waits there until the blocks are handed
// back. The blocks are filled on the GUI thread, in queue order and each to
// its whole length (whole sample frames), one filled block per posted event;
// a block is never filled inside addBuffer(), so the block the engine has
// just handed back keeps what it holds until the engine has taken it.
//
// Should the stream end by itself (the sound server went away, or dropped
// sound), the blocks that the sound before the end fills still come back,
// and then inputDeviceLost follows.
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
    bool isQueued(const WaveHeader& header) const override;
    bool start() override;
    // Stops recording; the block being filled is handed back if it holds any sound.
    bool stop() override;
    bool reset() override;
    // Closes even with blocks queued; those are dropped without a completion.
    bool close() override;
    std::string errorText() const override { return handle_.errorText(); }

  private:
    // Ends the stream and takes in what it still had.
    void halt();
    // Moves waiting sound into the first queued block, as much as it lacks;
    // true when the block is full.
    bool fillFront();
    std::uint32_t capacityOf(const WaveHeader& header) const;
    void postFilled(WaveHeader& header);
    void scheduleDelivery();
    // One posted event: hands out the next full block, or the stream's end.
    void deliver();

    DeviceHandle handle_;
    QAudioDevice device_;
    QAudioFormat qtFormat_;
    // Receiver of the posted completions and deliveries.
    QObject context_;
    SoundRing ring_;
    SoundThread thread_;
    InputStream stream_;
    std::atomic<bool> deliveryPosted_ = false;
    bool running_ = false;
    std::deque<WaveHeader*> queue_;
};

}  // namespace audio
