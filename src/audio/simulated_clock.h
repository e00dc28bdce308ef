#pragma once

#include <cstdint>
#include <vector>

namespace audio {

class ClockObserver {
  public:
    virtual ~ClockObserver() = default;
    virtual void ClockAdvanced(std::uint64_t nowMs) = 0;
};

// Time for the simulated devices, in milliseconds, moved on only by hand, so
// that a test decides exactly where each timer tick falls between completions.
class SimulatedClock {
  public:
    std::uint64_t NowMs() const { return nowMs_; }
    // Every observer sees the new time before Advance() returns.
    void Advance(std::uint64_t ms);

    void AddObserver(ClockObserver& observer);
    void RemoveObserver(ClockObserver& observer);

  private:
    std::uint64_t nowMs_ = 0;
    std::vector<ClockObserver*> observers_;
};

}  // namespace audio
