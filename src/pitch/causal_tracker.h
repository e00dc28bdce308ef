#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "pitch/pitch_reading.h"
#include "pitch/pitch_settings.h"

namespace pitch {

// Reads a live sound as it arrives, with the same detector and path search as
// ReadWholeSound, looking at most one frame ahead: the frame centred on sample
// k·hop is read once the samples up to its end and one hop beyond are in.
class CausalTracker {
  public:
    // `settings` must be usable (CheckSettings).
    explicit CausalTracker(const PitchSettings& settings);
    ~CausalTracker();
    CausalTracker(CausalTracker&&) noexcept;
    CausalTracker& operator=(CausalTracker&&) noexcept;

    // Takes the next samples of one channel, in any block size, and appends
    // the readings they complete, in frame order.
    void Feed(std::span<const float> block, std::vector<PitchReading>& readings);

    // Starts over as for a new sound.
    void Reset();

    // Samples between the arrival of a frame's centre and its reading.
    std::int64_t Latency() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace pitch
