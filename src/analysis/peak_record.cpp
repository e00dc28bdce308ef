/*
 * Stores the peaks of one search and replays them to another sink, the bin limit first, then the
 * peaks in the order added.
 */
#include "analysis/peak_record.h"

#include <algorithm>
#include <cstddef>

namespace analysis {

void PeakRecord::Begin(std::int64_t binLimit) {
    binLimit_ = binLimit;
    peaks_.clear();
    // Local maxima stand at least two bins apart.
    peaks_.reserve(static_cast<std::size_t>(std::max<std::int64_t>(binLimit, 0) / 2 + 1));
}

void PeakRecord::Clear() {
    binLimit_.reset();
    peaks_.clear();
}

void PeakRecord::Add(const SpectrumPeak& peak) {
    peaks_.push_back(peak);
}

void PeakRecord::HandTo(PeakSink& sink) const {
    // A search that began but found no peaks still passes its Begin on.
    if (!binLimit_) {
        return;
    }
    sink.Begin(*binLimit_);
    for (const SpectrumPeak& peak : peaks_) {
        sink.Add(peak);
    }
}

}  // namespace analysis
