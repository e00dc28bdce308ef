#pragma once

#include <cstdint>
#include <string>

#include "audio/wave_header.h"

namespace audio {

// Receives the completions of the devices. Devices never call these from
// inside one of their own operations: completions are posted and delivered
// later, on the GUI thread, one at a time, in the order the blocks completed.
class DeviceListener {
  public:
    virtual ~DeviceListener() = default;
    // The written output block has played to its end or was handed back by reset().
    virtual void outputBlockDone(WaveHeader* header) = 0;
    // An input block was filled, or handed back unfilled by reset().
    virtual void inputBlockFilled(WaveHeader* header) = 0;
    // The device stopped working in the middle of its work (the sound server
    // went away, or dropped recorded sound); errorText() says so. The blocks it holds stay with it
    // and are handed back as usual by reset(); nothing else completes them.
    virtual void outputDeviceLost() {}
    virtual void inputDeviceLost() {}
};

// The default output device. Every operation that can fail returns false and
// leaves a text for the user in errorText().
class OutputDevice {
  public:
    virtual ~OutputDevice() = default;

    [[nodiscard]] virtual bool open(const PcmFormat& format, DeviceListener& listener) = 0;
    virtual bool isOpen() const = 0;
    [[nodiscard]] virtual bool prepareHeader(WaveHeader& header) = 0;
    [[nodiscard]] virtual bool unprepareHeader(WaveHeader& header) = 0;
    // Queues the block; exactly one outputBlockDone follows for it.
    [[nodiscard]] virtual bool write(WaveHeader& header) = 0;
    // Bytes of the written block played so far.
    [[nodiscard]] virtual bool position(std::uint32_t& bytesPlayed) = 0;
    [[nodiscard]] virtual bool pause() = 0;
    // Stops playing and hands the block back (its outputBlockDone follows).
    [[nodiscard]] virtual bool reset() = 0;
    [[nodiscard]] virtual bool close() = 0;
    // At most 128 characters, in the style of a device message.
    virtual std::string errorText() const = 0;
};

// The default input device.
class InputDevice {
  public:
    virtual ~InputDevice() = default;

    [[nodiscard]] virtual bool open(const PcmFormat& format, DeviceListener& listener) = 0;
    virtual bool isOpen() const = 0;
    [[nodiscard]] virtual bool prepareHeader(WaveHeader& header) = 0;
    [[nodiscard]] virtual bool unprepareHeader(WaveHeader& header) = 0;
    // Queues an empty block; one inputBlockFilled follows when it is full or reset.
    [[nodiscard]] virtual bool addBuffer(WaveHeader& header) = 0;
    // Whether the block waits in the queue to be filled.
    virtual bool isQueued(const WaveHeader& header) const = 0;
    [[nodiscard]] virtual bool start() = 0;
    [[nodiscard]] virtual bool stop() = 0;
    // Stops recording and hands back every queued block, in queue order.
    [[nodiscard]] virtual bool reset() = 0;
    [[nodiscard]] virtual bool close() = 0;
    virtual std::string errorText() const = 0;
};

}  // namespace audio
