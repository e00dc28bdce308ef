#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/spectrum_peaks.h"

namespace analysis {

// What one peak search handed its sink, kept to be handed to another sink
// later in the same order: the spectrum's marks are found once, when a frame
// is analysed, and drawn from here as often as the view is painted. Its room
// is kept from one search to the next, so that searching allocates nothing
// once a record has seen a bin limit as high.
class PeakRecord final : public PeakSink {
  public:
    void Begin(std::int64_t binLimit) override;
    void Add(const SpectrumPeak& peak) override;

    // Forgets the last search, as one that began nothing.
    void Clear();

    // Hands `sink` what the search handed over; nothing when it began nothing.
    void HandTo(PeakSink& sink) const;

  private:
    std::optional<std::int64_t> binLimit_;
    std::vector<SpectrumPeak> peaks_;
};

}  // namespace analysis
