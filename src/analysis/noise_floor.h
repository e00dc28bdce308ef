#pragma once

#include <cstdint>

#include "analysis/spectrum_buffers.h"

namespace analysis {

// Forgets the captured noise floor of bins 0 ... binLimit-1 before a new capture;
// bins beyond the buffers are ignored and a limit below 1 clears nothing.
void ClearNoiseFloor(SpectrumBuffers& buffers, std::int32_t binLimit);

}  // namespace analysis
