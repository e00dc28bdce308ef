#pragma once

#include <array>
#include <mutex>
#include <span>
#include <vector>

#include "analysis/transform_size.h"

namespace analysis {

// One table of values for each transform size 2^bits, bits = 1 ...
// kMaxTransformBits, each built the first time it is asked for, so that a
// program that only ever uses a few sizes builds only those. Safe to use from
// several threads at once.
template <typename Entry>
class PerSizeTable {
  public:
    using Builder = std::vector<Entry> (*)(int bits);

    explicit PerSizeTable(Builder build) : build_(build) {}

    std::span<const Entry> Of(int bits) {
        Slot& slot = slots_[static_cast<std::size_t>(bits)];
        std::call_once(slot.built, [&] { slot.entries = build_(bits); });
        return slot.entries;
    }

  private:
    struct Slot {
        std::once_flag built;
        std::vector<Entry> entries;
    };

    Builder build_;
    std::array<Slot, kMaxTransformBits + 1> slots_;
};

}  // namespace analysis
