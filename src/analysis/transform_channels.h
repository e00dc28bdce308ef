#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "analysis/spectrum_buffers.h"

namespace analysis {

// Windows and transforms the first channel of `frame` (a frame of n sample
// frames at its start), then for a stereo sound the second, whose spectrum is
// the one left in the buffers for the detection. `afterChannel` runs with the
// channel's number as soon as its spectrum is in the buffers. Returns how many
// channels were transformed: 0 when n is not a size the buffers transform.
int TransformChannels(SpectrumBuffers& buffers, std::int32_t n, std::span<const std::uint8_t> frame,
                      int channels, int bits,
                      const std::function<void(int channel)>& afterChannel = {});

}  // namespace analysis
