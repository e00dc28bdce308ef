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
// a block is never filled inside AddBuffer(), so the block the engine has
// just handed back keeps what it holds until the engine has taken it.
//
// Should the stream end by itself (the sound server went away or dropped
// sound, or the GUI thread was held up longer than the ring holds), the blocks that the sound
// before the end fills still come back, and then InputDeviceLost follows.
class QtInputDevice final : public InputDevice {
  public:
    // Some 47 s of 16-bit stereo at 22050 Hz, and still 5 s at 192 kHz: far
    // longer than a GUI thread is ever held up.
    static constexpr std::size_t kRingBytes = 4 * 1024 * 1024;

    explicit QtInputDevice(std::size_t ringBytes = kRingBytes);
    ~QtInputDevice() override;
    QtInputDevice(const QtInputDevice&) = delete;
    QtInputDevice& operator=(const QtInputDevice&) = delete;

    bool Open(const PcmFormat& format, DeviceListener& listener) override;
    bool IsOpen() const override { return handle_.IsOpen(); }
    bool PrepareHeader(WaveHeader& header) override;
    bool UnprepareHeader(WaveHeader& header) override;
    bool AddBuffer(WaveHeader& header) override;
    bool IsQueued(const WaveHeader& header) const override;
    bool Start() override;
    // Stops recording; the block being filled is handed back if it holds any sound.
    bool Stop() override;
    bool Reset() override;
    // Closes even with blocks queued; those are dropped without a completion.
    bool Close() override;
    std::string ErrorText() const override { return handle_.ErrorText(); }

  private:
    // Ends the stream and takes in what it still had.
    void Halt();
    // Moves waiting sound into the first queued block, as much as it lacks;
    // true when the block is full.
    bool FillFront();
    std::uint32_t CapacityOf(const WaveHeader& header) const;
    void PostFilled(WaveHeader& header);
    void ScheduleDelivery();
    // One posted event: hands out the next full block, or the stream's end.
    void Deliver();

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
