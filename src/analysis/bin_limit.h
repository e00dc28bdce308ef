#pragma once

#include <cstdint>

namespace analysis {

// The number of bins the peak search and the spectrum drawing cover: twice the
// bin of fftMaxFreq, Round(n / (rate / 2.0 / fftMaxFreq)) with halves to even.
// A rate of 0 or below (a broken file) gives 0 instead of dividing by zero; a
// result beyond the 32-bit range saturates.
std::int32_t BinLimit(std::int32_t n, std::int32_t rate, double fftMaxFreq);

}  // namespace analysis
