#pragma once

#include <cstdint>

namespace analysis {

// The transform handles 2^m points for m = 1 ... 13.
inline constexpr int kMaxTransformBits = 13;
inline constexpr std::int32_t kMaxTransformSize = std::int32_t{1} << kMaxTransformBits;

// m when n is 2^m with 1 <= m <= kMaxTransformBits, otherwise 0.
int TransformBits(std::int32_t n);

}  // namespace analysis
