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
// the first block is done or reset is refused. The block's outputBlockDone is
// posted to the CompletionQueue when the clock passes its end, or at once when
// reset() hands it back.
class SimulatedOutputDevice final : public OutputDevice, private ClockObserver {
  public:
    SimulatedOutputDevice(SimulatedClock& clock, CompletionQueue& completions);
    ~SimulatedOutputDevice() override;
    SimulatedOutputDevice(const SimulatedOutputDevice&) = delete;
    SimulatedOutputDevice& operator=(const SimulatedOutputDevice&) = delete;

    bool open(const PcmFormat& format, DeviceListener& listener) override;
    bool isOpen() const override { return core_.handle().isOpen(); }
    bool prepareHeader(WaveHeader& header) override;
    bool unprepareHeader(WaveHeader& header) override;
    bool write(WaveHeader& header) override;
    // Bytes played of the current block, whole sample frames; 0 after a reset.
    bool position(std::uint32_t& bytesPlayed) override;
    // Holds the current block where it is; only reset() or close() follow.
    bool pause() override;
    bool reset() override;
    // Closes even while a block plays; that block is then dropped without a completion.
    bool close() override;
    std::string errorText() const override { return core_.handle().errorText(); }

    // Fails as a device whose sound server goes away: the block stops where
    // it is, outputDeviceLost is posted, and reset() still hands the block back.
    void loseDevice();

    FaultInjection& faults() { return core_.faults(); }
    int openCount() const { return core_.openCount(); }
    int closeCount() const { return core_.closeCount(); }
    // A copy of every block written since construction, in writing order.
    const std::vector<std::vector<std::uint8_t>>& writtenBlocks() const { return written_; }
    bool isPlaying() const { return playing_ != nullptr && !donePosted_; }
    bool isPaused() const { return paused_; }

  private:
    void clockAdvanced(std::uint64_t nowMs) override;
    std::uint64_t elapsedMs() const;
    std::uint32_t bytesPlayed() const;
    std::uint64_t blockEndsAfterMs() const;
    void postDone(std::uint64_t atMs);
    void forgetBlock();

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
