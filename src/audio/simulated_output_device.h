#pragma once

#include <cstdint>
#include <vector>

#include "audio/completion_queue.h"
#include "audio/devices.h"
#include "audio/simulated_clock.h"
#include "audio/simulated_device_core.h"

namespace audio {

// An output device that "plays" at the format's byte rate on a SimulatedClock.
// It holds one block at a time, like the real backend: a second write before
// the first block is done or reset is refused. The block's OutputBlockDone is
// posted to the CompletionQueue when the clock passes its end, or at once when
// Reset() hands it back.
class SimulatedOutputDevice final : public OutputDevice, private ClockObserver {
  public:
    SimulatedOutputDevice(SimulatedClock& clock, CompletionQueue& completions);
    ~SimulatedOutputDevice() override;
    SimulatedOutputDevice(const SimulatedOutputDevice&) = delete;
    SimulatedOutputDevice& operator=(const SimulatedOutputDevice&) = delete;

    bool Open(const PcmFormat& format, DeviceListener& listener) override;
    bool IsOpen() const override { return core_.Handle().IsOpen(); }
    bool PrepareHeader(WaveHeader& header) override;
    bool UnprepareHeader(WaveHeader& header) override;
    bool Write(WaveHeader& header) override;
    // Bytes played of the current block, whole sample frames; 0 after a reset.
    bool Position(std::uint32_t& bytesPlayed) override;
    // Holds the current block where it is; only Reset() or Close() follow.
    bool Pause() override;
    bool Reset() override;
    // Closes even while a block plays; that block is then dropped without a completion.
    bool Close() override;
    std::string ErrorText() const override { return core_.Handle().ErrorText(); }

    // Fails as a device whose sound server goes away: the block stops where
    // it is, OutputDeviceLost is posted, and Reset() still hands the block back.
    void LoseDevice();

    FaultInjection& Faults() { return core_.Faults(); }
    int OpenCount() const { return core_.OpenCount(); }
    int CloseCount() const { return core_.CloseCount(); }
    // A copy of every block written since construction, in writing order.
    const std::vector<std::vector<std::uint8_t>>& WrittenBlocks() const { return written_; }
    bool IsPlaying() const { return playing_ != nullptr && !donePosted_; }
    bool IsPaused() const { return paused_; }

  private:
    void ClockAdvanced(std::uint64_t nowMs) override;
    std::uint64_t ElapsedMs() const;
    std::uint32_t BytesPlayed() const;
    std::uint64_t BlockEndsAfterMs() const;
    void PostDone(std::uint64_t atMs);
    void ForgetBlock();

    SimulatedClock& clock_;
    CompletionQueue& completions_;
    SimulatedDeviceCore core_;
    std::vector<std::vector<std::uint8_t>> written_;

    WaveHeader* playing_ = nullptr;
    std::uint64_t startedAtMs_ = 0;
    bool paused_ = false;
    std::uint64_t elapsedAtPauseMs_ = 0;
    bool donePosted_ = false;
};

}  // namespace audio
