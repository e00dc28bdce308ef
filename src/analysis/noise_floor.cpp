/*
 * Zeroes the start of fftAmpFil, with the limit clamped so that the fill stays inside the buffers.
 */
#include "analysis/noise_floor.h"

#include <algorithm>

namespace analysis {

void ClearNoiseFloor(SpectrumBuffers& buffers, std::int32_t binLimit) {
    const std::int32_t end = std::clamp(binLimit, 0, buffers.Capacity());
    std::fill_n(buffers.fftAmpFil.begin(), end, 0.0);
}

}  // namespace analysis
