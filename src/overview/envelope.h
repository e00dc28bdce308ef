#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "overview/overview_data.h"

namespace overview {

// The lowest and highest sample of each channel of each of `columns` equal
// slices of the sound (8-bit unsigned or 16-bit signed samples, `channels`
// interleaved). Returns what it has when `stop` is set.
std::vector<std::vector<ColumnRange>> ComputeEnvelope(std::span<const std::uint8_t> sound,
                                                      std::int32_t channels, std::int32_t bits,
                                                      int columns, const std::atomic<bool>& stop);

}  // namespace overview
