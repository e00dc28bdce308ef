#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tuner {

// Interleaved PCM sample frames (8-bit unsigned or 16-bit signed
// little-endian) as one channel of -1 ... 1, the channels averaged; nothing
// for other bit depths or no channels.
std::vector<float> MonoSamples(std::span<const std::uint8_t> bytes, int bits, int channels);

}  // namespace tuner
