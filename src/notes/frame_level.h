#pragma once

#include <cstdint>
#include <span>

namespace notes {

// The RMS level in dB below full scale (1.0) of `length` samples from `start`,
// samples outside the sound counting as silence; -infinity for silence.
double FrameLevelDb(std::span<const float> samples, std::int64_t start, std::int64_t length);

}  // namespace notes
