#include "analysis/peak_record.h"

namespace analysis {

void PeakRecord::Begin(std::int64_t binLimit) {
    binLimit_ = binLimit;
    peaks_.clear();
}

void PeakRecord::Add(const SpectrumPeak& peak) {
    peaks_.push_back(peak);
}

void PeakRecord::HandTo(PeakSink& sink) const {
    if (!binLimit_) {
        return;
    }
    sink.Begin(*binLimit_);
    for (const SpectrumPeak& peak : peaks_) {
        sink.Add(peak);
    }
}

}  // namespace analysis
