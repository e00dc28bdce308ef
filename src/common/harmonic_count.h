#pragma once

#include "common/one_based.h"

namespace common {

// The harmonics the program measures, mixes and draws: the fundamental and the next nineteen.
inline constexpr int kHarmonicCount = 20;

// One entry per harmonic, numbered 1 (the fundamental) ... kHarmonicCount.
template <typename T>
using PerHarmonic = OneBased<T, kHarmonicCount>;

}  // namespace common
