#pragma once

#include <cstdint>

namespace synth {

// Number of the highest harmonic (at most 20) of baseFrequency that stays at or below half the
// sample rate. A base frequency below 1 Hz counts as 1 Hz.
std::int32_t ComputeHarmLimit(std::uint32_t sampleRate, std::int32_t baseFrequency);

}  // namespace synth
