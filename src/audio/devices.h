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
    // The written output block has played to its end or was handed back by Reset().
    virtual void OutputBlockDone(WaveHeader* header) = 0;
    // An input block was filled, or handed back unfilled by Reset().
    virtual void InputBlockFilled(WaveHeader* header) = 0;
    // The device stopped working in the middle of its work (the sound server
    // went away, or dropped recorded sound); ErrorText() says so. The blocks it holds stay with it
    // and are handed back as usual by Reset(); nothing else completes them.
    virtual void OutputDeviceLost() {}
    virtual void InputDeviceLost() {}
};

// The default output device. Every operation that can fail returns false and
// leaves a text for the user in ErrorText().
class OutputDevice {
  public:
    virtual ~OutputDevice() = default;

    [[nodiscard]] virtual bool Open(const PcmFormat& format, DeviceListener& listener) = 0;
    virtual bool IsOpen() const = 0;
    [[nodiscard]] virtual bool PrepareHeader(WaveHeader& header) = 0;
    [[nodiscard]] virtual bool UnprepareHeader(WaveHeader& header) = 0;
    // Queues the block; exactly one OutputBlockDone follows for it.
    [[nodiscard]] virtual bool Write(WaveHeader& header) = 0;
    // Bytes of the written block played so far.
    [[nodiscard]] virtual bool Position(std::uint32_t& bytesPlayed) = 0;
    [[nodiscard]] virtual bool Pause() = 0;
    // Stops playing and hands the block back (its OutputBlockDone follows).
    [[nodiscard]] virtual bool Reset() = 0;
    [[nodiscard]] virtual bool Close() = 0;
    // At most 128 characters, in the style of a device message.
    virtual std::string ErrorText() const = 0;
};

// The default input device.
class InputDevice {
  public:
    virtual ~InputDevice() = default;

    [[nodiscard]] virtual bool Open(const PcmFormat& format, DeviceListener& listener) = 0;
    virtual bool IsOpen() const = 0;
    [[nodiscard]] virtual bool PrepareHeader(WaveHeader& header) = 0;
    [[nodiscard]] virtual bool UnprepareHeader(WaveHeader& header) = 0;
    // Queues an empty block; one InputBlockFilled follows when it is full or reset.
    [[nodiscard]] virtual bool AddBuffer(WaveHeader& header) = 0;
    // Whether the block waits in the queue to be filled.
    virtual bool IsQueued(const WaveHeader& header) const = 0;
    [[nodiscard]] virtual bool Start() = 0;
    [[nodiscard]] virtual bool Stop() = 0;
    // Stops recording and hands back every queued block, in queue order.
    [[nodiscard]] virtual bool Reset() = 0;
    [[nodiscard]] virtual bool Close() = 0;
    virtual std::string ErrorText() const = 0;
};

}  // namespace audio
