#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "audio/completion_queue.h"
#include "audio/devices.h"
#include "audio/simulated_clock.h"
#include "audio/simulated_device_core.h"

namespace audio {

// The sample a simulated microphone picks up: frame counts every frame since
// the device was first started, including frames lost while no block was queued.
using SampleSource = std::function<std::int16_t(std::uint64_t frame, std::uint16_t channel)>;

// An input device that records at the format's rate on a SimulatedClock. While
// started it fills the queued blocks in queue order and posts one
// InputBlockFilled per full block to the CompletionQueue; with no block queued
// the sound is lost, as on a real device. The samples come from the source
// (silence unless a test sets one), stored as 8-bit unsigned or 16-bit signed
// little-endian as the format says.
class SimulatedInputDevice final : public InputDevice, private ClockObserver {
  public:
    SimulatedInputDevice(SimulatedClock& clock, CompletionQueue& completions);
    ~SimulatedInputDevice() override;
    SimulatedInputDevice(const SimulatedInputDevice&) = delete;
    SimulatedInputDevice& operator=(const SimulatedInputDevice&) = delete;

    bool Open(const PcmFormat& format, DeviceListener& listener) override;
    bool IsOpen() const override { return core_.Handle().IsOpen(); }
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
    std::string ErrorText() const override { return core_.Handle().ErrorText(); }

    // Fails as a device whose sound server goes away: recording stops,
    // InputDeviceLost is posted, and Reset() still hands the queued blocks back.
    void LoseDevice();

    void SetSource(SampleSource source);
    FaultInjection& Faults() { return core_.Faults(); }
    int OpenCount() const { return core_.OpenCount(); }
    int CloseCount() const { return core_.CloseCount(); }
    bool IsStarted() const { return started_; }
    std::size_t QueuedCount() const { return queue_.size(); }

  private:
    void ClockAdvanced(std::uint64_t nowMs) override;
    void CaptureFrame(std::uint64_t frame);
    std::uint64_t FrameHeardAtMs(std::uint64_t frame) const;
    void PostFilled(WaveHeader& header, std::uint64_t atMs);

    SimulatedClock& clock_;
    CompletionQueue& completions_;
    SimulatedDeviceCore core_;
    SampleSource source_;

    std::deque<WaveHeader*> queue_;
    bool started_ = false;
    std::uint64_t startedAtMs_ = 0;
    std::uint64_t framesAtStart_ = 0;
    std::uint64_t framesCaptured_ = 0;
};

}  // namespace audio
