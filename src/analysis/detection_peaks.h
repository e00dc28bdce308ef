#pragma once

#include <cstdint>

#include "analysis/peak_table.h"

namespace analysis {

// The peak table while a detection runs: the table itself plus the bin index of
// every entry, a column that exists only during the detection. Removing entries
// keeps every column in step and the rest in order.
//
// Emptying the table and appending to it leave the harmonic numbers alone: only
// the numbering of a real sound renews them, so a detection that stops at the
// pitch keeps the numbers of the last real one.
template <typename Amp>
class DetectionPeaks {
  public:
    explicit DetectionPeaks(BasicPeakTable<Amp>& table) : table_(table) { table_.peakCount = 0; }

    int Count() const { return table_.peakCount; }
    bool Full() const { return table_.peakCount == kMaxPeaks; }
    BasicPeakTable<Amp>& Table() { return table_; }
    std::int32_t Index(int k) const { return index_[k]; }
    const Amp& Height(int k) const { return table_.peakAmp[k]; }
    std::int32_t Harmonic(int k) const { return table_.peakHarm[k]; }

    void Append(const Amp& amp, const Complex& bin, std::int32_t index) {
        const int k = ++table_.peakCount;
        table_.peakAmp[k] = amp;
        table_.peakBin[k] = bin;
        index_[k] = index;
    }

    // Looks at entries from..count once each, in table order, and removes those
    // for which `remove(k)` holds.
    template <typename Predicate>
    void RemoveWhere(int from, Predicate remove) {
        int kept = from - 1;
        for (int k = from; k <= table_.peakCount; ++k) {
            if (!remove(k)) {
                MoveEntry(k, ++kept);
            }
        }
        table_.peakCount = kept;
    }

    void RemoveFirst(int howMany) {
        for (int k = howMany + 1; k <= table_.peakCount; ++k) {
            MoveEntry(k, k - howMany);
        }
        table_.peakCount -= howMany;
    }

    void RemoveLast() { --table_.peakCount; }

  private:
    void MoveEntry(int from, int to) {
        table_.peakAmp[to] = table_.peakAmp[from];
        table_.peakBin[to] = table_.peakBin[from];
        table_.peakHarm[to] = table_.peakHarm[from];
        index_[to] = index_[from];
    }

    BasicPeakTable<Amp>& table_;
    common::OneBased<std::int32_t, kMaxPeaks> index_{};
};

}  // namespace analysis
