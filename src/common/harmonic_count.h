#pragma once

namespace common {

// The harmonics the program measures, mixes and draws: the fundamental and the next nineteen.
inline constexpr int kHarmonicCount = 20;

}  // namespace common
