#include "synth/harm_limit.h"

#include <algorithm>

#include "common/harmonic_count.h"
#include "common/rounding.h"

namespace synth {

std::int32_t ComputeHarmLimit(std::uint32_t sampleRate, std::int32_t baseFrequency) {
    // Half an odd rate lies on .5 and goes to its even neighbour; the halving is exact in double.
    const std::int64_t halfRate = common::RoundEven(static_cast<double>(sampleRate) / 2.0);
    const std::int64_t base = std::max<std::int64_t>(baseFrequency, 1);
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(halfRate / base, common::kHarmonicCount));
}

}  // namespace synth
